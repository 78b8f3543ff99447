#!/usr/bin/env python3
"""Tests of tools/content/compile_content.py.

Each bad input must be rejected with a "FILE:LINE: message" naming the fault;
the good fixture and the real book must pass, and the real book's resource
script must compile with windres into exactly the texts.

Usage: content_compiler_test.py COMPILER SOURCE_DIR [WINDRES]
"""

import os
import struct
import subprocess
import sys
import tempfile
import unittest

COMPILER = SOURCE_DIR = WINDRES = None
FIXTURES = None


def run_compiler(texts, chapters, *extra):
    result = subprocess.run([sys.executable, COMPILER, "--texts", texts, "--chapters", chapters,
                             *extra], capture_output=True, text=True, encoding="utf-8")
    return result.returncode, result.stderr.splitlines()


def good_outline():
    with open(os.path.join(FIXTURES, "chapters.txt"), encoding="utf-8") as f:
        return f.read().split("\n")


def read_paragraphs(path):
    """A text as the reader holds it: the file's lines joined with CR LF."""
    with open(path, encoding="utf-8-sig", newline="") as f:
        lines = f.read().split("\n")
    if lines[-1] == "":
        lines.pop()
    return "\r\n".join(line[:-1] if line.endswith("\r") else line for line in lines)


def string_table(res_path):
    """{(id, language): text} of the RT_STRING resources in a .res file."""
    with open(res_path, "rb") as f:
        data = f.read()
    strings = {}
    offset = 0
    while offset < len(data):
        data_size, header_size = struct.unpack_from("<II", data, offset)
        header = data[offset + 8:offset + header_size]
        type_, name = struct.unpack_from("<HH", header, 0), struct.unpack_from("<HH", header, 4)
        language = struct.unpack_from("<H", header, header_size - 8 - 10)[0]
        body = data[offset + header_size:offset + header_size + data_size]
        if type_ == (0xFFFF, 6):  # RT_STRING, named by ordinal: block = id // 16 + 1
            position = 0
            for index in range(16):
                (length,) = struct.unpack_from("<H", body, position)
                position += 2
                if length:
                    text = body[position:position + 2 * length].decode("utf-16-le")
                    strings[((name[1] - 1) * 16 + index, language)] = text
                position += 2 * length
        offset += (header_size + data_size + 3) & ~3
    return strings


class BadTexts(unittest.TestCase):
    """Each fixture directory holds texts/ with one fault and expected.txt with the
    diagnostics it must produce (file relative to the fixture directory)."""

    def test_each_fault_is_named_with_file_and_line(self):
        cases = sorted(d for d in os.listdir(FIXTURES)
                       if os.path.isfile(os.path.join(FIXTURES, d, "expected.txt")))
        self.assertTrue(cases)
        for case in cases:
            with self.subTest(case=case):
                directory = os.path.join(FIXTURES, case)
                status, errors = run_compiler(os.path.join(directory, "texts"),
                                              os.path.join(FIXTURES, "chapters.txt"))
                self.assertEqual(status, 1, errors)
                with open(os.path.join(directory, "expected.txt"), encoding="utf-8") as f:
                    expected = [line for line in f.read().split("\n") if line]
                for message in expected:
                    wanted = os.path.join(directory, message)
                    self.assertTrue(any(e.startswith(wanted) for e in errors),
                                    "%s\nnot among:\n%s" % (wanted, "\n".join(errors)))

    def test_text_longer_than_a_string_table_string(self):
        with tempfile.TemporaryDirectory() as texts:
            paragraph = "    " + "字" * 996           # 1000 units, plus CR LF between lines
            lines = [paragraph] * 66                # line 66 passes 65,535 units
            with open(os.path.join(texts, "0501.txt"), "w", encoding="utf-8") as f:
                f.write("\n".join(lines) + "\n")
            status, errors = run_compiler(texts, os.path.join(FIXTURES, "chapters.txt"))
            self.assertEqual(status, 1)
            self.assertIn(os.path.join(texts, "0501.txt") + ":66: the text passes 65535 UTF-16 units",
                          "\n".join(errors))

    def test_longest_allowed_text_passes(self):
        with tempfile.TemporaryDirectory() as texts:
            with open(os.path.join(texts, "0501.txt"), "w", encoding="utf-8") as f:
                f.write("字" * 65533 + "\n" + "\n")  # 65,533 + CR LF = 65,535 units
            status, errors = run_compiler(texts, os.path.join(FIXTURES, "chapters.txt"))
            self.assertEqual(status, 0, errors)


class GoodTexts(unittest.TestCase):
    def test_euro_quotes_backslash_and_crlf_files_pass_and_reach_the_script(self):
        with tempfile.TemporaryDirectory() as out:
            rc = os.path.join(out, "texts.rc")
            status, errors = run_compiler(os.path.join(FIXTURES, "texts_ok"),
                                          os.path.join(FIXTURES, "chapters.txt"), "--rc", rc)
            self.assertEqual(status, 0, errors)
            self.assertTrue(any("warning: no text yet for 73 ids: 0201, 0202" in e for e in errors))
            with open(rc, encoding="utf-8") as f:
                script = f.read()
            self.assertIn("#pragma code_page(65001)\nLANGUAGE 0x04, 0x02\nSTRINGTABLE\nBEGIN\n",
                          script)
            self.assertIn('  103, "    这一篇暂未收录。\\r\\n    价格：5€，“引号”和""quote""，'
                          '路径 C:\\\\book。"\n', script)
            self.assertIn('  104, "    【重点从这里开始，\\r\\n    到下一段才结束】。\\r\\n\\r\\n'
                          '    上面是空段。"\n', script)
            if not WINDRES:
                return
            res = os.path.join(out, "texts.res")
            subprocess.run([WINDRES, "-O", "res", rc, res], check=True)
            fixture = os.path.join(FIXTURES, "texts_ok")
            self.assertEqual(string_table(res), {
                (103, 0x0804): read_paragraphs(os.path.join(fixture, "0103.txt")),
                (104, 0x0804): read_paragraphs(os.path.join(fixture, "0104.txt"))})

    def test_missing_texts_fail_when_the_book_must_be_complete(self):
        status, errors = run_compiler(os.path.join(FIXTURES, "texts_ok"),
                                      os.path.join(FIXTURES, "chapters.txt"), "--require-complete")
        self.assertEqual(status, 1)
        self.assertTrue(any(e.startswith(os.path.join(FIXTURES, "texts_ok") +
                                         ":1: no text for 73 ids: 0201, 0202") for e in errors),
                        errors)


class BadOutline(unittest.TestCase):
    """Faults of chapters.txt: one edit of the good outline per case."""

    CASES = [
        # (what, line to replace, replacement, expected line, message start)
        ("short heading", "= 2 第二章节", "= 2 第二章", 3, "heading '第二章' has 3 characters"),
        ("long heading", "= 3 第三章节", "= 3 第三章节目", 10, "heading '第三章节目' has 5 characters"),
        ("caption out of order", "2. 第二章第二篇", "3. 第二章第二篇", 5, "caption must begin with '2.'"),
        ("caption without a number", "1. 第三章第一篇", "第三章第一篇", 11, "caption must begin with '1.'"),
        ("caption too long", "4. 第二章第四篇", "4. " + "长" * 18, 7,
         "caption has 19 characters after '4.'; at most 18 fit"),
        ("caption outside code page 936", "5. 第二章第五篇", "5. 韩元₩", 8,
         "character U+20A9 '₩' at column 6 is not in code page 936"),
        ("tab in a caption", "1. 第二章第一篇", "1.\t第二章第一篇", 4, "tab at column 3"),
        ("entry missing", "3. 第三章第三篇", "", 10, "chapter 3 has 2 entries; it must have 3"),
        ("chapter missing", "= 4 第四章节", "= 5 第四章节", 15, "chapter 5 here; the next chapter must be 4"),
    ]

    def test_each_fault_is_named_with_line(self):
        for what, old, new, line, message in self.CASES:
            with self.subTest(what):
                outline = good_outline()
                self.assertIn(old, outline)
                outline[outline.index(old)] = new
                with tempfile.TemporaryDirectory() as out:
                    chapters = os.path.join(out, "chapters.txt")
                    with open(chapters, "w", encoding="utf-8") as f:
                        f.write("\n".join(outline))
                    status, errors = run_compiler(os.path.join(FIXTURES, "texts_ok"), chapters)
                    self.assertEqual(status, 1)
                    wanted = "%s:%d: %s" % (chapters, line, message)
                    self.assertTrue(any(e.startswith(wanted) for e in errors),
                                    "%s\nnot among:\n%s" % (wanted, "\n".join(errors)))


class FactTable(unittest.TestCase):
    """The book's fact table (content/facts.txt) against small fixtures: planted wrong
    figures, the same statements with the canonical figures, and a figure in red in
    one text too many."""

    def facts(self):
        return os.path.join(SOURCE_DIR, "content", "facts.txt")

    def run_on(self, case, facts=None):
        return run_compiler(os.path.join(FIXTURES, "facts", case),
                            os.path.join(FIXTURES, "chapters.txt"), "--facts", facts or self.facts())

    def test_each_planted_wrong_figure_is_named_with_its_line_and_the_books_figure(self):
        status, errors = self.run_on("wrong")
        self.assertEqual(status, 1)
        text = os.path.join(FIXTURES, "facts", "wrong", "0501.txt")
        with open(os.path.join(FIXTURES, "facts", "wrong_expected.txt"), encoding="utf-8") as f:
            expected = [line for line in f.read().split("\n") if line]
        faults = [e for e in errors if e.startswith(text + ":")]
        for message in expected:
            found = [e for e in faults if e.startswith("%s:%s; the book's figure is: " % (text, message))]
            self.assertEqual(len(found), 1, "%s\nin:\n%s" % (message, "\n".join(faults)))
        self.assertEqual(len(faults), len(expected), "\n".join(faults))

    def test_the_canonical_figures_and_stories_around_them_pass(self):
        status, errors = self.run_on("right")
        self.assertEqual(status, 0, errors)

    def test_a_figure_in_red_in_a_third_text_fails_and_black_ones_do_not_count(self):
        status, errors = self.run_on("red")
        self.assertEqual(status, 1)
        faults = [e for e in errors if "printed in red" in e]
        self.assertEqual(faults, [os.path.join(FIXTURES, "facts", "red", "0603.txt") +
                                  ":1: outdoor time is printed in red in 3 texts (0601, 0602, 0603); "
                                  "at most 2 may (its own article and the quick reference), "
                                  "the rest in black"])

    CASES = [
        # (what, fact table, expected line, message start)
        ("bad pattern", "[a]\nsays: x\nfind: (?P<value>\\d+\naccept: 1\n", 3, "find: bad regular expression"),
        ("find without a value", "[a]\nsays: x\nfind: \\d+分钟\naccept: 1\n", 3,
         "find: the pattern needs a group named 'value'"),
        ("no accept", "# c\n[a]\nsays: x\nfind: (?P<value>\\d+)\n", 2, "fact 'a' has no 'accept' line"),
        ("unknown key", "[a]\nsays: x\nvalue: 1\n", 3, "a fact line reads"),
        ("line before a fact", "find: (?P<value>1)\n", 1, "a fact line reads"),
    ]

    def test_faults_of_the_fact_table_are_named_with_line(self):
        for what, table, line, message in self.CASES:
            with self.subTest(what):
                with tempfile.TemporaryDirectory() as out:
                    facts = os.path.join(out, "facts.txt")
                    with open(facts, "w", encoding="utf-8") as f:
                        f.write(table)
                    status, errors = self.run_on("right", facts)
                    self.assertEqual(status, 1)
                    wanted = "%s:%d: %s" % (facts, line, message)
                    self.assertTrue(any(e.startswith(wanted) for e in errors),
                                    "%s\nnot among:\n%s" % (wanted, "\n".join(errors)))


class RealBook(unittest.TestCase):
    def test_book_passes_and_its_string_table_holds_every_text_whole(self):
        texts = os.path.join(SOURCE_DIR, "content", "texts")
        with tempfile.TemporaryDirectory() as out:
            rc, cpp = os.path.join(out, "texts.rc"), os.path.join(out, "chapters.cpp")
            status, errors = run_compiler(texts, os.path.join(SOURCE_DIR, "content", "chapters.txt"),
                                          "--require-complete", "--rc", rc, "--cpp", cpp,
                                          "--facts", os.path.join(SOURCE_DIR, "content", "facts.txt"))
            self.assertEqual(status, 0, errors)
            self.assertEqual(errors, [])
            if not WINDRES:
                self.skipTest("no windres to compile the resource script")
            res = os.path.join(out, "texts.res")
            subprocess.run([WINDRES, "-O", "res", rc, res], check=True)
            table = string_table(res)
        expected = {(int(name[:4]), 0x0804): read_paragraphs(os.path.join(texts, name))
                    for name in os.listdir(texts)}
        self.assertEqual(len(expected), 75)
        self.assertEqual(sorted(table), sorted(expected))
        for key in expected:
            self.assertEqual(table[key], expected[key], "text %d" % key[0])


if __name__ == "__main__":
    COMPILER, SOURCE_DIR = sys.argv[1], sys.argv[2]
    WINDRES = sys.argv[3] if len(sys.argv) > 3 and sys.argv[3] else None
    FIXTURES = os.path.join(SOURCE_DIR, "tests", "host", "content_fixtures")
    unittest.main(argv=[sys.argv[0], "-v"])
