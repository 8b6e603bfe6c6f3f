#!/usr/bin/python3
"""Prints a MIDI file as JSON, read with mido (not Brevino's own code).

Output: {"type", "ticks_per_beat", "tracks": [[message, ...], ...]} where each
message is mido's dictionary with "time" made absolute (ticks from the start
of its track) and texts decoded as UTF-8.
"""
import json
import sys

import mido


def main(path):
    midi = mido.MidiFile(path)
    tracks = []
    for track in midi.tracks:
        now = 0
        messages = []
        for message in track:
            now += message.time
            fields = {name: getattr(message, name) for name in message.__dict__}
            fields["type"] = message.type
            fields["time"] = now
            for key in ("text", "name"):
                if isinstance(fields.get(key), str):
                    # mido reads meta texts as Latin-1; the file holds UTF-8.
                    fields[key] = fields[key].encode("latin-1").decode("utf-8")
            messages.append(fields)
        tracks.append(messages)
    print(json.dumps({"type": midi.type, "ticks_per_beat": midi.ticks_per_beat,
                      "tracks": tracks}))


if __name__ == "__main__":
    main(sys.argv[1])
