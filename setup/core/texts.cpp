/*
 * Holds the installer's fixed texts and the small string helpers used to compose its messages.
 * replaceTitleMarks fills the agreement template with the bracketed title, joinTexts builds every
 * composed message, and spaceText formats the payload size for the folder page. None of them keeps
 * state between calls.
 */
#include "setup/core/texts.h"

namespace setup {

namespace {

constexpr std::u16string_view kAgreement =
    u"#软件使用许可协议\r\n"
    u"\r\n"
    u"请在安装 # 之前仔细阅读本协议。安装、复制或使用 # 即表示您同意本协议的全部条款；"
    u"如果您不同意，请不要安装。\r\n"
    u"\r\n"
    u"一、许可范围\r\n"
    u"    # 是小禾苗教育软件工作室为学龄前儿童家长编写的电子书。本工作室授予您在个人"
    u"或家庭的计算机上安装和使用 # 的权利，数量不限，仅供非商业用途。\r\n"
    u"\r\n"
    u"二、限制\r\n"
    u"    未经本工作室书面同意，您不得出售、出租 #，不得修改、反向工程其程序，也不得将书中"
    u"文字和图画单独提取后另行发行。您可以把原样的安装程序免费转送给亲友。\r\n"
    u"\r\n"
    u"三、著作权\r\n"
    u"    # 的文字、图画和程序的著作权归本工作室所有，受著作权法保护。\r\n"
    u"\r\n"
    u"四、隐私\r\n"
    u"    # 不联网，不收集、不发送您和孩子的任何信息。\r\n"
    u"\r\n"
    u"五、免责说明\r\n"
    u"    # 中的育儿建议仅供参考，不能代替医生、教师等专业人士的意见。在法律允许的范围内，"
    u"本工作室不对因使用 # 造成的间接损失承担责任。\r\n"
    u"\r\n"
    u"六、协议终止\r\n"
    u"    如果您违反本协议，许可自动终止，您应删除已安装的 #。\r\n"
    u"\r\n"
    u"如有疑问，欢迎与小禾苗教育软件工作室联系。";

constexpr std::u16string_view kCatalogue =
    u"小禾苗教育软件工作室专为学龄前儿童和家长制作学习软件，其他作品有："
    u"《识字小树》《数字小火车》《童谣一百首》《安全小卫士》等。"
    u"欢迎访问我们的网站，了解新作品和免费的亲子活动资料。";

}  // namespace

std::u16string_view agreementTemplate() {
  return kAgreement;
}

std::u16string replaceTitleMarks(std::u16string_view text, std::u16string_view title) {
  std::u16string result;
  // Reserves room for the title sixteen times over. This is only a size hint: a text with more
  // marks still comes out whole, with the string growing as needed.
  result.reserve(text.size() + title.size() * 16);
  for (char16_t ch : text) {
    // Marks are replaced from the first character on with no escape. The agreement template holds
    // eleven of them, its first character included.
    if (ch == u'#') {
      result += title;
    } else {
      result += ch;
    }
  }
  return result;
}

std::u16string_view catalogueNote() {
  return kCatalogue;
}

std::u16string joinTexts(std::initializer_list<std::u16string_view> parts) {
  std::size_t size = 0;
  // Sums the part lengths first so the result is allocated once, however many parts are joined.
  for (std::u16string_view part : parts) size += part.size();
  std::u16string joined;
  joined.reserve(size);
  for (std::u16string_view part : parts) joined += part;
  return joined;
}

std::u16string spaceText(std::uint64_t bytes) {
  // 0 bytes means there is no payload, and the empty text leaves the caption blank.
  if (bytes == 0) return {};
  constexpr std::uint64_t kKilo = 1024;
  // Rounds up to whole kilobytes. For example, 791000 bytes gives (791000 + 1023) / 1024 = 773,
  // shown as "773 KB".
  const std::uint64_t kilobytes = (bytes + kKilo - 1) / kKilo;
  if (kilobytes < 10 * kKilo) return joinTexts({decimalText(kilobytes), u" KB"});
  // Reached from 10240 KB on. The size is rounded up in tenths of a megabyte. For example,
  // 13000000 bytes gives ceil(130000000 / 1048576) = 124, split into 12 and 4 as "12.4 MB".
  const std::uint64_t tenthsOfMega = (bytes * 10 + kKilo * kKilo - 1) / (kKilo * kKilo);
  return joinTexts({decimalText(tenthsOfMega / 10), u".", decimalText(tenthsOfMega % 10), u" MB"});
}

}  // namespace setup
