/*
 * Character tests for Chinese line breaking. The layout asks mayBreakBetween, which joins all four
 * rules, and isClosingMark for hanging marks; the audit asks each rule alone so it can name the
 * fault.
 */
#include "reader/core/line_break_rules.h"

namespace pelorin {
namespace {

// Signs that join the letters or digits on both sides into one run.
bool joinsNeighbours(char16_t ch) {
  // ASCII joiners and the full-width tilde; '.', ':' and ',' are closing marks too.
  switch (ch) {
    case u'.':
    case u':':
    case u',':
    case u'-':
    case u'/':
    case u'~':
    case u'\uFF5E':  // ～
      return true;
    default:
      return false;
  }
}

// Unit signs that stay with the digit before them.
bool isUnitSign(char16_t ch) {
  switch (ch) {
    case u'%':
    case u'\uFF05':  // ％
    case u'\u2030':  // ‰
    case u'\u00B0':  // °
    case u'\u2103':  // ℃
      return true;
    default:
      return false;
  }
}

// ASCII digits only; full-width digits do not count.
bool isDigit(char16_t ch) {
  return ch >= u'0' && ch <= u'9';
}

}  // namespace

bool isClosingMark(char16_t ch) {
  switch (ch) {
    case u'\u3001':  // 、
    case u'\u3002':  // 。
    case u'\uFF0C':  // ，
    case u'\uFF0E':  // ．
    case u'\uFF1A':  // ：
    case u'\uFF1B':  // ；
    case u'\uFF1F':  // ？
    case u'\uFF01':  // ！
    case u'\uFF09':  // ）
    case u'\uFF3D':  // ］
    case u'\uFF5D':  // ｝
    case u'\u300B':  // 》
    case u'\u3009':  // 〉
    case u'\u300D':  // 」
    case u'\u300F':  // 』
    case u'\u3015':  // 〕
    case u'\u3017':  // 〗
    case u'\u201D':  // ”
    case u'\u2019':  // ’
    case u'\u2026':  // …
    // Half-width marks are listed as well, so an ASCII comma or period may not begin a line
    // either.
    case u',':
    case u'.':
    case u':':
    case u';':
    case u'?':
    case u'!':
    case u')':
    case u']':
    case u'}':
      return true;
    default:
      return false;
  }
}

bool isOpeningMark(char16_t ch) {
  switch (ch) {
    case u'\uFF08':  // （
    case u'\uFF3B':  // ［
    case u'\uFF5B':  // ｛
    case u'\u300A':  // 《
    case u'\u3008':  // 〈
    case u'\u300C':  // 「
    case u'\u300E':  // 『
    case u'\u3014':  // 〔
    case u'\u3016':  // 〖
    case u'\u201C':  // “
    case u'\u2018':  // ‘
    case u'(':
    case u'[':
    case u'{':
      return true;
    default:
      return false;
  }
}

bool isHalfWidthLetterOrDigit(char16_t ch) {
  return isDigit(ch) || (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z');
}

bool joinsHalfWidthRun(char16_t before, char16_t after) {
  const bool letterBefore = isHalfWidthLetterOrDigit(before);
  const bool letterAfter = isHalfWidthLetterOrDigit(after);
  // '3' then '.' meets the first clause, '.' then '5' the second, '8' then '℃' the third; '.' then
  // '.' meets none, since neither side is a letter or digit.
  return (letterBefore && (letterAfter || joinsNeighbours(after))) ||
         (letterAfter && joinsNeighbours(before)) || (isDigit(before) && isUnitSign(after));
}

bool isDashOrEllipsisPair(char16_t before, char16_t after) {
  // Between two '…' isClosingMark already forbids the break; this rule adds the dash pair and
  // names the fault for both pairs.
  return before == after && (before == u'\u2014' || before == u'\u2026');  // — …
}

bool mayBreakBetween(char16_t before, char16_t after) {
  // For example, '字' then '（' may break, but '（' then '字' may not.
  return !isClosingMark(after) && !isOpeningMark(before) && !joinsHalfWidthRun(before, after) &&
         !isDashOrEllipsisPair(before, after);
}

}  // namespace pelorin
