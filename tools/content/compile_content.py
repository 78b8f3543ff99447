#!/usr/bin/env python3
"""Checks the book's texts and outline and compiles them for the reader.

Inputs:
  content/texts/NNNN.txt  one UTF-8 file per content id; one line per paragraph.
                          The texts are joined with CR LF, without a break after
                          the last paragraph.
  content/chapters.txt    the chapter headings and entry captions (format in its
                          header comment).
  content/facts.txt       (with --facts) the book's canonical figures: each with
                          patterns that find a statement of it in a text and the
                          value that statement must give (format in its header
                          comment).

Outputs (each optional):
  --rc FILE     a UTF-8 resource script with one STRINGTABLE (language 0x0804)
                holding every text, for windres.
  --cpp FILE    a C++ source with the chapter table as constants, for reader/core.

Every fault is reported as "FILE:LINE: message" and fails the run; a missing
text is a warning unless --require-complete is given.
"""

import argparse
import os
import re
import sys

# Entry counts of chapters 2..17. Entries 4-6 of chapters 11-15 and 17 are not
# part of this book: the reader shows the not-included notice (id 103) there.
ENTRY_COUNTS = {2: 5, 3: 3, 4: 6, 5: 4, 6: 6, 7: 7, 8: 6, 9: 7, 10: 5,
                11: 6, 12: 6, 13: 6, 14: 6, 15: 6, 16: 6, 17: 6}
NOT_INCLUDED_NOTICE = 103
INTRODUCTION = 104
HEADING_LENGTH = 4
MAX_CAPTION_LENGTH = 18           # characters after "N."
MAX_TEXT_UNITS = 65535            # a string-table string; windres corrupts longer ones
OPEN_HIGHLIGHT, CLOSE_HIGHLIGHT = "\u3010", "\u3011"   # 【 】
MAX_RED_TEXTS = 2                 # texts that may print one figure in red


def article_id(chapter, entry):
    """The content id an entry of the chapter table opens."""
    if entry >= 4 and (chapter == 17 or 10 < chapter < 16):
        return NOT_INCLUDED_NOTICE
    return chapter * 100 + entry


def content_ids():
    """The 75 ids of the content table, ascending."""
    ids = {NOT_INCLUDED_NOTICE, INTRODUCTION}
    for chapter, count in ENTRY_COUNTS.items():
        ids.update(article_id(chapter, entry) for entry in range(1, count + 1))
    return sorted(ids)


def code_page_936_form(ch):
    """The character's code page 936 bytes, or None when it has none.

    Python's 'gbk' codec agrees with Windows code page 936 on every character it
    maps; it lacks only the euro sign, which code page 936 puts at 0x80."""
    if ch == "\u20ac":
        return b"\x80"
    try:
        return ch.encode("gbk")
    except UnicodeEncodeError:
        return None


def describe(ch):
    return "U+%04X" % ord(ch) + ("" if ord(ch) < 0x20 else " '%s'" % ch)


class Diagnostics:
    def __init__(self):
        self.errors = 0

    def error(self, path, line, message):
        print("%s:%d: %s" % (path, line, message), file=sys.stderr)
        self.errors += 1

    def warning(self, path, message):
        print("%s: warning: %s" % (path, message), file=sys.stderr)


def read_utf8_lines(path, diag):
    """The file's lines without their line ends, or None when it is not UTF-8.

    A line ends at LF (an optional CR before it belongs to the line end); a final
    line end ends the last line rather than starting an empty one. A leading
    byte order mark is dropped."""
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"\xef\xbb\xbf"):
        data = data[3:]
    lines = data.split(b"\n")
    if lines[-1] == b"":
        lines.pop()
    decoded = []
    for number, raw in enumerate(lines, 1):
        if raw.endswith(b"\r"):
            raw = raw[:-1]
        try:
            decoded.append(raw.decode("utf-8"))
        except UnicodeDecodeError as e:
            diag.error(path, number, "not UTF-8 (byte 0x%02X at column %d)"
                       % (raw[e.start], e.start + 1))
            return None
    return decoded


def check_characters(path, number, line, diag):
    """Reports tabs, stray CRs, other control characters and characters that
    code page 936 cannot represent. Returns whether the line is clean."""
    clean = True
    for column, ch in enumerate(line, 1):
        where = "column %d" % column
        if ch == "\t":
            diag.error(path, number, "tab at %s (indent with blanks)" % where)
        elif ch == "\r":
            diag.error(path, number, "carriage return inside the line at %s" % where)
        elif ord(ch) < 0x20 or ord(ch) == 0x7F:
            diag.error(path, number, "control character %s at %s" % (describe(ch), where))
        elif code_page_936_form(ch) is None:
            diag.error(path, number, "character %s at %s is not in code page 936"
                       % (describe(ch), where))
        else:
            continue
        clean = False
    return clean


def check_highlights(path, lines, diag):
    """Each "【" must be closed by a "】" later in the same text, without nesting."""
    open_at = None
    for number, line in enumerate(lines, 1):
        for column, ch in enumerate(line, 1):
            if ch == OPEN_HIGHLIGHT:
                if open_at:
                    diag.error(path, number, "nested '【' at column %d: the '【' of line %d, "
                               "column %d is still open" % (column, *open_at))
                open_at = (number, column)
            elif ch == CLOSE_HIGHLIGHT:
                if not open_at:
                    diag.error(path, number, "'】' at column %d closes nothing" % column)
                open_at = None
    if open_at:
        diag.error(path, open_at[0], "'【' at column %d is never closed" % open_at[1])


def utf16_units(line):
    return sum(2 if ord(ch) > 0xFFFF else 1 for ch in line)


def check_length(path, lines, diag):
    units = 0
    for number, line in enumerate(lines, 1):
        units += (2 if number > 1 else 0) + utf16_units(line)
        if units > MAX_TEXT_UNITS:
            diag.error(path, number, "the text passes %d UTF-16 units here "
                       "(a string-table string holds at most %d)" % (MAX_TEXT_UNITS, MAX_TEXT_UNITS))
            return


def read_texts(texts_dir, require_complete, diag):
    """Checks every text and returns {id: text joined with CR LF}."""
    valid_ids = set(content_ids())
    texts = {}
    present = set()
    for name in sorted(os.listdir(texts_dir)):
        path = os.path.join(texts_dir, name)
        if name.startswith(".") or not os.path.isfile(path):
            continue
        match = re.fullmatch(r"(\d{4})\.txt", name)
        if not match or int(match.group(1)) not in valid_ids:
            diag.error(path, 1, "'%s' names no text of the book (texts are NNNN.txt "
                       "for ids 0103, 0104 and the articles of content/chapters.txt)" % name)
            continue
        present.add(int(match.group(1)))
        lines = read_utf8_lines(path, diag)
        if lines is None:
            continue
        # Every line is checked (no short cut), so all faults are reported in one run.
        clean = all([check_characters(path, n, line, diag) for n, line in enumerate(lines, 1)])
        check_highlights(path, lines, diag)
        check_length(path, lines, diag)
        if clean:
            texts[int(match.group(1))] = "\r\n".join(lines)
    missing = sorted(valid_ids - present)
    if missing:
        listed = ", ".join("%04d" % i for i in missing)
        if require_complete:
            diag.error(texts_dir, 1, "no text for %d ids: %s" % (len(missing), listed))
        else:
            diag.warning(texts_dir, "no text yet for %d ids: %s" % (len(missing), listed))
    return texts


def read_chapters(path, diag):
    """Checks content/chapters.txt and returns {chapter: (heading, [captions])}."""
    lines = read_utf8_lines(path, diag)
    if lines is None:
        return {}
    chapters = {}
    current = None           # chapter being filled; None before the first or after a bad heading
    last = 1                 # number of the last heading seen
    starts = {}              # chapter number -> line of its heading

    def check_count(chapter):
        found, wanted = len(chapters[chapter][1]), ENTRY_COUNTS[chapter]
        if found != wanted:
            diag.error(path, starts[chapter], "chapter %d has %d entries; it must have %d"
                       % (chapter, found, wanted))

    for number, line in enumerate(lines, 1):
        if not line.strip() or line.startswith("#"):
            continue
        check_characters(path, number, line, diag)
        heading = re.fullmatch(r"=\s*(\d+)\s+(.*?)\s*", line)
        if heading:
            if current is not None:
                check_count(current)
            chapter, text = int(heading.group(1)), heading.group(2)
            current = None
            if chapter != last + 1:
                diag.error(path, number, "chapter %d here; the next chapter must be %d"
                           % (chapter, last + 1))
            last = chapter
            if chapter not in ENTRY_COUNTS or chapter in chapters:
                continue
            if len(text) != HEADING_LENGTH:
                diag.error(path, number, "heading '%s' has %d characters; it must have %d"
                           % (text, len(text), HEADING_LENGTH))
            current = chapter
            starts[chapter] = number
            chapters[chapter] = (text, [])
            continue
        if line.startswith("="):
            diag.error(path, number, "a heading line reads '= N HEADING'")
            continue
        if current is None:
            if last == 1:
                diag.error(path, number, "caption before the first '= N HEADING' line")
            continue
        captions = chapters[current][1]
        entry = len(captions) + 1
        caption = re.fullmatch(r"(\d+)\.(.*)", line)
        if not caption or int(caption.group(1)) != entry:
            diag.error(path, number, "caption must begin with '%d.'" % entry)
        elif not caption.group(2).strip():
            diag.error(path, number, "caption %d has no title" % entry)
        elif len(caption.group(2)) > MAX_CAPTION_LENGTH:
            diag.error(path, number, "caption has %d characters after '%d.'; at most %d fit"
                       % (len(caption.group(2)), entry, MAX_CAPTION_LENGTH))
        captions.append(line.rstrip())
    if current is not None:
        check_count(current)
    absent = [c for c in ENTRY_COUNTS if c not in chapters]
    if absent:
        diag.error(path, len(lines) or 1, "chapters missing: %s" % ", ".join(map(str, absent)))
    return chapters


class Fact:
    def __init__(self, name, line):
        self.name, self.line = name, line
        self.says = None
        self.finds = []          # compiled patterns, each with a group "value"
        self.accept = None
        self.unless = None
        self.paragraph = False   # match whole paragraphs, not sentences


def read_facts(path, diag):
    """Reads the fact table (format in its header comment) and returns its facts."""
    lines = read_utf8_lines(path, diag)
    if lines is None:
        return []
    facts = []
    for number, line in enumerate(lines, 1):
        if not line.strip() or line.startswith("#"):
            continue
        header = re.fullmatch(r"\[(.+)\]\s*", line)
        if header:
            facts.append(Fact(header.group(1), number))
            continue
        entry = re.fullmatch(r"(says|find|accept|unless|scope):\s*(.*?)\s*", line)
        if not entry or not facts:
            diag.error(path, number, "a fact line reads '[name]' or "
                       "'says|find|accept|unless|scope: ...'")
            continue
        key, value = entry.groups()
        fact = facts[-1]
        if key == "says":
            fact.says = value
            continue
        if key == "scope":
            if value not in ("sentence", "paragraph"):
                diag.error(path, number, "scope: 'sentence' or 'paragraph'")
            fact.paragraph = value == "paragraph"
            continue
        try:
            pattern = re.compile(value)
        except re.error as e:
            diag.error(path, number, "%s: bad regular expression (%s)" % (key, e))
            continue
        if key == "find":
            if "value" not in pattern.groupindex:
                diag.error(path, number, "find: the pattern needs a group named 'value'")
                continue
            fact.finds.append(pattern)
        elif getattr(fact, key) is not None:
            diag.error(path, number, "%s: given twice for fact '%s'" % (key, fact.name))
        else:
            setattr(fact, key, pattern)
    for fact in facts:
        for key in ("says", "accept"):
            if getattr(fact, key) is None:
                diag.error(path, fact.line, "fact '%s' has no '%s' line" % (fact.name, key))
        if not fact.finds:
            diag.error(path, fact.line, "fact '%s' has no 'find' line" % fact.name)
    return [f for f in facts if f.says is not None and f.accept is not None and f.finds]


SENTENCE_END = re.compile(r"(?<=[。；！？])")


def statements(fact, text):
    """The values that the text states for the fact, in order."""
    for sentence in [text] if fact.paragraph else SENTENCE_END.split(text):
        if fact.unless and fact.unless.search(sentence):
            continue
        for pattern in fact.finds:
            for match in pattern.finditer(sentence):
                yield match.group("value")


def check_facts(texts_dir, facts, diag):
    """Every statement of a fact must give its canonical value, and a fact may be
    printed in red in at most MAX_RED_TEXTS texts (the article about it and the
    quick reference); elsewhere it is written in black."""
    red_in = {fact.name: [] for fact in facts}    # fact -> [(path, line)] of red statements
    for name in sorted(os.listdir(texts_dir)):
        path = os.path.join(texts_dir, name)
        if not re.fullmatch(r"\d{4}\.txt", name) or not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8-sig", errors="replace") as f:
            lines = f.read().split("\n")
        for number, line in enumerate(lines, 1):
            plain = line.replace(OPEN_HIGHLIGHT, "").replace(CLOSE_HIGHLIGHT, "")
            red = re.findall(OPEN_HIGHLIGHT + "(.*?)(?:" + CLOSE_HIGHLIGHT + "|$)", line)
            for fact in facts:
                # Two patterns may find the same statement: report each value once a line.
                for value in dict.fromkeys(statements(fact, plain)):
                    if not fact.accept.fullmatch(value):
                        diag.error(path, number, "%s stated as '%s'; the book's figure is: %s"
                                   % (fact.name, value, fact.says))
                if any(True for span in red for _ in statements(fact, span)):
                    red_in[fact.name].append((path, number))
    for fact in facts:
        places = red_in[fact.name]
        texts = sorted({p for p, _ in places})
        if len(texts) > MAX_RED_TEXTS:
            for path, number in places:
                if path not in texts[:MAX_RED_TEXTS]:
                    diag.error(path, number, "%s is printed in red in %d texts (%s); at most %d "
                               "may (its own article and the quick reference), the rest in black"
                               % (fact.name, len(texts), ", ".join(os.path.basename(t)[:4] for t in texts),
                                  MAX_RED_TEXTS))


# A text points a reader to another article by its caption, "见“CAPTION”一篇"
# or "《CAPTION》一篇", and to a chapter by its heading, "“HEADING”一章". Quotes
# inside a quoted caption are written ‘ ’.
ARTICLE_REFERENCE = re.compile(r"“([^”]+)”一篇|《([^》]+)》一篇")
CHAPTER_REFERENCE = re.compile(r"“([^”]+)”一章")


def check_cross_references(texts_dir, texts, chapters, diag):
    """Every article or chapter a text points to is one the reader can open."""
    articles, headings = set(), set()
    for chapter, (heading, captions) in chapters.items():
        headings.add(heading)
        for entry, caption in enumerate(captions, 1):
            if article_id(chapter, entry) != NOT_INCLUDED_NOTICE:
                articles.add(re.sub(r"^\d+\.\s*", "", caption))
    for content_id, text in sorted(texts.items()):
        path = os.path.join(texts_dir, "%04d.txt" % content_id)
        for number, line in enumerate(text.split("\r\n"), 1):
            for match in ARTICLE_REFERENCE.finditer(line):
                title = (match.group(1) or match.group(2)).replace("‘", "“").replace("’", "”")
                if title not in articles:
                    diag.error(path, number, "'%s' is the caption of no article in the book"
                               % title)
            for match in CHAPTER_REFERENCE.finditer(line):
                if match.group(1) not in headings:
                    diag.error(path, number, "'%s' is the heading of no chapter" % match.group(1))


def rc_string(text):
    """A resource-script string literal for windres's UTF-8 input."""
    return '"%s"' % (text.replace("\\", "\\\\").replace('"', '""').replace("\r\n", "\\r\\n"))


def write_rc(path, texts):
    out = ["// Generated by tools/content/compile_content.py from content/texts. Do not edit.",
           "#pragma code_page(65001)",
           "LANGUAGE 0x04, 0x02",
           "STRINGTABLE",
           "BEGIN"]
    out += ["  %d, %s" % (i, rc_string(texts[i])) for i in sorted(texts)]
    out += ["END", ""]
    write_if_changed(path, "\n".join(out))


def cpp_string(text):
    return 'u"%s"' % text.replace("\\", "\\\\").replace('"', '\\"')


def write_cpp(path, chapters):
    out = ["// Generated by tools/content/compile_content.py from content/chapters.txt. Do not edit.",
           '#include "reader/core/chapter_table_data.h"',
           "",
           "namespace pelorin {",
           "namespace {",
           "",
           "using namespace std::string_view_literals;",
           ""]
    for chapter in sorted(chapters):
        captions = chapters[chapter][1]
        out.append("constexpr std::u16string_view kCaptions%d[] = {" % chapter)
        out += ["    %ssv," % cpp_string(c) for c in captions]
        out.append("};")
    out += ["", "}  // namespace", "",
            "const std::array<ChapterInfo, kLastChapter - kFirstChapter + 1> kChapterTable = {{"]
    for chapter in sorted(chapters):
        out.append("    {%ssv, kCaptions%d}," % (cpp_string(chapters[chapter][0]), chapter))
    out += ["}};", "", "}  // namespace pelorin", ""]
    write_if_changed(path, "\n".join(out))


def write_if_changed(path, content):
    """Writes the file. When it already holds this content only its time stamp is
    renewed: the build sees the rule done, and nothing else changes."""
    data = content.encode("utf-8")
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                os.utime(path)
                return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--texts", required=True, help="directory of NNNN.txt files")
    parser.add_argument("--chapters", required=True, help="the chapters.txt outline")
    parser.add_argument("--rc", help="resource script to write")
    parser.add_argument("--cpp", help="chapter table source to write")
    parser.add_argument("--facts", help="fact table the texts' figures must agree with")
    parser.add_argument("--require-complete", action="store_true",
                        help="a missing text is an error, not a warning")
    args = parser.parse_args(argv)

    diag = Diagnostics()
    chapters = read_chapters(args.chapters, diag)
    texts = read_texts(args.texts, args.require_complete, diag)
    if chapters:
        check_cross_references(args.texts, texts, chapters, diag)
    if args.facts:
        check_facts(args.texts, read_facts(args.facts, diag), diag)
    if diag.errors:
        print("compile_content: %d error(s); nothing written" % diag.errors, file=sys.stderr)
        return 1
    if args.rc:
        write_rc(args.rc, texts)
    if args.cpp:
        write_cpp(args.cpp, chapters)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
