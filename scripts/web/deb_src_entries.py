#!/usr/bin/env python3
"""Writes apt source entries (Types: deb-src) for the archives this machine's apt already uses.

Reads the given sources files, one-line ".list" and deb822 ".sources" alike, keeps the enabled entries and writes
one deb822 stanza per archive, with the same URIs, suites, components and Signed-By, to standard output. An entry
marked trusted is written without that mark: the source packages' signatures are always checked.
Exits non-zero when no entry is found, since apt would then have nothing to download from.
"""

import sys


def one_line_entries(text):
    for raw in text.splitlines():
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        words = line.split()
        if words[0] not in ("deb", "deb-src"):
            continue
        options = {}
        words = words[1:]
        if words and words[0].startswith("["):
            option_words = []
            while words:
                word = words.pop(0)
                option_words.append(word)
                if word.endswith("]"):
                    break
            for option in " ".join(option_words).strip("[]").split():
                key, _, value = option.partition("=")
                options[key.lower()] = value
        if len(words) < 2:
            continue
        yield {
            "uris": [words[0]],
            "suites": [words[1]],
            "components": words[2:],
            "signed_by": options.get("signed-by", "").replace(",", " ").split(),
        }


def deb822_stanzas(text):
    stanza, last_key = {}, None
    for raw in text.splitlines() + [""]:
        if raw.startswith("#"):
            continue
        if not raw.strip():
            if stanza:
                yield stanza
            stanza, last_key = {}, None
        elif raw[0] in " \t" and last_key:
            stanza[last_key] += "\n" + raw
        else:
            key, _, value = raw.partition(":")
            last_key = key.strip().lower()
            stanza[last_key] = value.strip()


def deb822_entries(text):
    for stanza in deb822_stanzas(text):
        types = stanza.get("types", "").split()
        if not ({"deb", "deb-src"} & set(types)):
            continue
        if stanza.get("enabled", "yes").strip().lower() == "no":
            continue
        signed_by = stanza.get("signed-by", "")
        yield {
            "uris": stanza.get("uris", "").split(),
            "suites": stanza.get("suites", "").split(),
            "components": stanza.get("components", "").split(),
            # A key written inline (several lines) is kept whole; otherwise a list of keyring files.
            "signed_by": [signed_by] if "\n" in signed_by else signed_by.split(),
        }


def stanza_text(entry):
    lines = [
        "Types: deb-src",
        "URIs: " + " ".join(entry["uris"]),
        "Suites: " + " ".join(entry["suites"]),
    ]
    if entry["components"]:
        lines.append("Components: " + " ".join(entry["components"]))
    if entry["signed_by"]:
        lines.append("Signed-By: " + " ".join(entry["signed_by"]))
    return "\n".join(lines) + "\n"


def main(paths):
    # One entry per archive: a binary and a source line for the same archive become one, and the keyring named by
    # either is kept, since apt refuses the same archive with two different Signed-By values.
    archives = {}
    for path in paths:
        with open(path, encoding="utf-8") as file:
            text = file.read()
        entries = deb822_entries(text) if path.endswith(".sources") else one_line_entries(text)
        for entry in entries:
            if not entry["uris"] or not entry["suites"]:
                continue
            archive = (tuple(entry["uris"]), tuple(entry["suites"]), tuple(entry["components"]))
            if archive not in archives or not archives[archive]["signed_by"]:
                archives[archive] = entry
    if not archives:
        print("no enabled apt source entries in: " + " ".join(paths), file=sys.stderr)
        return 1
    sys.stdout.write("\n".join(stanza_text(entry) for entry in archives.values()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
