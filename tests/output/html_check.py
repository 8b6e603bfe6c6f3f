"""Reads an HTML file as a browser would, with a strict HTML5 parser that
fails on the first parse error, and prints as JSON what a reader meets:
the language, title, headings, list items, the labelled braille block and
every element name used."""
import json
import sys

import html5lib

with open(sys.argv[1], encoding="utf-8") as page:
    tree = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False).parse(page.read())


def text(element):
    return "".join(element.itertext())


pre = tree.find(".//pre")
print(json.dumps({
    "lang": tree.get("lang"),
    "title": text(tree.find("./head/title")),
    "h1": [text(e) for e in tree.iter("h1")],
    "h2": [text(e) for e in tree.iter("h2")],
    "h3": [text(e) for e in tree.iter("h3")],
    "li": [text(e) for e in tree.iter("li")],
    "p": [text(e) for e in tree.iter("p")],
    "pre_label": pre.get("aria-label") if pre is not None else None,
    "pre": text(pre) if pre is not None else None,
    "elements": sorted({e.tag for e in tree.iter()}),
}, ensure_ascii=False))
