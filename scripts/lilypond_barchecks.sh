#!/bin/sh
# Typesets the LilyPond export of MusicXML scores and counts LilyPond's bar
# check warnings per score, which point at measures whose written lengths
# do not add up in the export, and its errors.
# Usage: scripts/lilypond_barchecks.sh BREVINO_CLI SCORE...
set -u
cli=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for score in "$@"; do
    name=$(basename "$score")
    if ! "$cli" convert "$score" "$work/score.ly" 2>"$work/convert.log"; then
        echo "$name: not converted: $(head -n 1 "$work/convert.log")"
        status=1
        continue
    fi
    lilypond -dno-point-and-click -o "$work/score" "$work/score.ly" >"$work/lilypond.log" 2>&1
    result=$?
    checks=$(grep -c "barcheck failed" "$work/lilypond.log")
    errors=$(grep -c "error:" "$work/lilypond.log")
    echo "$name: bar check warnings $checks, errors $errors, exit $result"
    [ "$checks" -eq 0 ] && [ "$errors" -eq 0 ] && [ "$result" -eq 0 ] || status=1
done
exit $status
