/*
 * Builds every control of the installer window into a form and hands back named references to
 * them. The window's own labels, images and line come first, then the four page panels in step
 * order, then a border shape; later controls lie above earlier ones, so the pages cover the
 * welcome labels and the border is drawn over the pages. Small helpers make the repeated kinds:
 * self-sizing transparent labels, stretched images on the window, hidden page panels and option
 * buttons. Pages are created hidden at 0,0 with the page picture; start-up moves and shows them.
 */
#include "setup/core/wizard_form.h"

#include "setup/core/product.h"
#include "setup/core/texts.h"

namespace setup {

namespace {

using forms::Control;
using forms::ControlKind;
using forms::FillStyle;
using forms::Font;
using forms::Form;
using forms::Rect;

constexpr forms::Colour kWhite = 0x00FFFFFF;
constexpr forms::Colour kBlue = 0x00FF0000;
constexpr forms::Colour kFrameBlue = forms::rgb(0x1E, 0x52, 0xC8);   // the background's frame
constexpr forms::Colour kButtonFace = forms::rgb(0xF0, 0xF0, 0xF0);  // the default back colour
constexpr forms::Colour kPageGreen = forms::rgb(0x74, 0xBF, 0x60);   // middle of the page picture
constexpr forms::Colour kOptionBack = 0x00A6CFAF;
constexpr forms::Colour kCheckBack = 0x00A8D3AE;
// The background's right border: its last pixel column (498) and the window's
// three beyond the picture.
constexpr int kRightBorderLeft = 498 * 15;

// Every font on the form is this face; only the size and the weight vary.
Font songti(double points, bool bold) {
  Font font;
  font.face = u"宋体";
  font.points = points;
  font.bold = bold;
  return font;
}

// A transparent label that sizes itself to its caption.
Control& autoLabel(Form& form, Control& parent, const char* name, int left, int top,
                   std::u16string caption, int index = -1) {
  Control& label = form.add(parent, ControlKind::Label, name, Rect{left, top, 0, 0}, index);
  label.opaque = false;
  label.autoSize = true;
  form.setCaption(label, std::move(caption));
  return label;
}

Control& autoLabel(Form& form, Control& parent, const char* name, int left, int top,
                   std::u16string caption, const Font& font, int index = -1) {
  // The label is made with an empty caption and the caption is set only after the font, so its
  // auto size is taken in the font it will be drawn in.
  Control& label = autoLabel(form, parent, name, left, top, u"", index);
  form.setFont(label, font);
  form.setCaption(label, std::move(caption));
  return label;
}

// Always a child of the window itself, stretching its picture to the given size.
Control& stretchedImage(Form& form, const char* name, int left, int top, int width, int height) {
  Control& image = form.add(form.root(), ControlKind::Image, name, Rect{left, top, width, height});
  image.stretch = true;
  return image;
}

Control& page(Form& form, const char* name, int width) {
  // Every page has the same height, kPageHeight, but its own width; the page colour shows wherever
  // the picture does not reach.
  Control& panel = form.add(form.root(), ControlKind::Panel, name, Rect{0, 0, width, kPageHeight});
  panel.visible = false;
  panel.picture = kPagePicture;
  panel.backColour = kPageGreen;
  return panel;
}

Control& option(Form& form, Control& parent, const char* name, int top, std::u16string caption) {
  // Both options share a left edge of 240 and a size of 2535 by 255 within their page; only the
  // top differs. The caption is set directly, with no auto sizing.
  Control& button = form.add(parent, ControlKind::OptionButton, name, Rect{240, top, 2535, 255});
  button.backColour = kOptionBack;
  button.caption = std::move(caption);
  return button;
}

// The window's own controls, before the pages are added above them.
struct WindowControls {
  Control& title;
  Control& closeBox;
  Control& pageHeading;
  Control& pageSubheading;
  Control& welcomeText;
  Control& makerName;
  Control& makerAddress;
  Control& webAddressLink;
  Control& backButton;
  Control& nextButton;
  Control& cancelButton;
  Control& maskedLook;
  Control& shownLook;
  Control& finishButton;
};

WindowControls addWindowControls(Form& form) {
  Control& window = form.root();
  // The window is sized in twips, kWindowSize being 502 by 396 pixels at 15 twips each.
  window.rect = Rect{0, 0, kWindowSize.width, kWindowSize.height};
  window.picture = kBackgroundPicture;
  window.backColour = kFrameBlue;

  Control& title = autoLabel(form, window, "Label12", 360, 120, u"", songti(10.5, true));
  title.foreColour = kWhite;
  // The close box is a transparent label over the drawn close box: 375 twips square at the top
  // right, as high as the drawn title bar.
  Control& closeBox = form.add(window, ControlKind::Label, "Label13", Rect{7080, 0, 375, 375});
  closeBox.opaque = false;
  Control& heading = autoLabel(form, window, "Label3", 240, 520, u"许可协议", songti(12, true));
  Control& subheading = autoLabel(form, window, "Label4", 240, 915, u"请仔细阅读以下许可协议");
  autoLabel(form, window, "Label1", 360, 1560, u"欢迎使用", songti(12, true));
  // Several labels share a design name and are told apart by the index passed last; this one is
  // index 0 of the three named Label2.
  Control& welcome = autoLabel(form, window, "Label2", 240, 2160, u"", 0);
  autoLabel(form, window, "Label2", 240, 2655,
            u"强烈建议您在继续该安装之前，退出所有 Windows 程序。", 1);
  // Unlike the other labels, this one has a fixed width of 7110 and wraps its caption, while still
  // sizing itself.
  Control& catalogue =
      form.add(window, ControlKind::Label, "Label2", Rect{240, 3165, 7110, 1260}, 2);
  catalogue.opaque = false;
  catalogue.wordWrap = true;
  catalogue.autoSize = true;
  form.setCaption(catalogue, std::u16string(catalogueNote()));
  autoLabel(form, window, "Label19", 240, 4680, u"公司网址：", 0);
  Control& webLink = autoLabel(form, window, "Label20", 1320, 4680,
                               std::u16string(kMakerWebAddress), songti(10.5, true));
  webLink.foreColour = kBlue;
  Control& makerName =
      autoLabel(form, window, "Label17", 120, 5280, std::u16string(kMakerName), songti(12, true));
  // The maker's name is made opaque again after autoLabel, on the default back colour, so it hides
  // what lies beneath it.
  makerName.opaque = true;
  makerName.backColour = kButtonFace;
  Control& makerAddress =
      autoLabel(form, window, "Label18", 240, 5540, std::u16string(kMakerWebAddress));

  // The three navigation buttons are images of one size, 1455 by 495, in a row at top 5240.
  Control& back = stretchedImage(form, "cmdback", 2880, 5240, 1455, 495);
  Control& next = stretchedImage(form, "cmdnext", 4400, 5240, 1455, 495);
  Control& cancel = stretchedImage(form, "cmdcanel", 5880, 5240, 1455, 495);
  // The two holders sit below the window's height of 5940 and stay hidden; they only carry a
  // picture: the masked look for this one, none for the next.
  Control& maskHolder = stretchedImage(form, "Image1", 360, 5880, 1455, 495);
  maskHolder.visible = false;
  maskHolder.picture = kMaskPicture;
  Control& shownHolder = stretchedImage(form, "Image2", 2040, 5880, 1455, 495);
  shownHolder.visible = false;
  // The finish image lies over the place of the next button and starts hidden.
  Control& finish = stretchedImage(form, "Image3", 4440, 5310, 1380, 315);
  finish.visible = false;
  finish.picture = kFinishPicture;

  Control& bottomEdge = form.add(window, ControlKind::Line, "Line1", Rect{});
  bottomEdge.from = {0, 5890};
  bottomEdge.to = {7560, 5890};
  bottomEdge.borderWidth = 2;

  return {title,   closeBox, heading, subheading, welcome,    makerName,   makerAddress,
          webLink, back,     next,    cancel,     maskHolder, shownHolder, finish};
}

struct AgreementPage {
  Control& panel;
  Control& text;
  Control& accept;
  Control& decline;
};

AgreementPage addAgreementPage(Form& form) {
  Control& panel = page(form, "Picture1", 7345);
  Control& text = form.add(panel, ControlKind::TextBox, "Text1", Rect{240, 240, 6615, 2535});
  text.multiLine = true;
  text.verticalScroll = true;
  text.readOnly = true;
  text.text = agreementTemplate();
  Control& accept = option(form, panel, "Option1", 2880, u"我同意该许可协议的条款");
  Control& decline = option(form, panel, "Option2", 3240, u"我不同意该许可协议的条款");
  // The agreement starts declined.
  decline.checked = true;
  return {panel, text, accept, decline};
}

struct FolderPage {
  Control& panel;
  Control& prompt;
  Control& folderBox;
  Control& change;
  Control& requiredSpace;
};

FolderPage addFolderPage(Form& form) {
  Control& panel = page(form, "Picture2", 7470);
  Control& explanation = form.add(panel, ControlKind::Label, "Label5", Rect{240, 480, 5940, 540});
  explanation.opaque = false;
  explanation.wordWrap = true;
  explanation.caption =
      u"软件将被安装到以下列出的文件夹中。要选择不同的位置，键入新的路径，或单击“更改”浏览现有的文"
      u"件夹。";
  // The prompt starts empty and receives its caption later.
  Control& prompt = autoLabel(form, panel, "Label6", 360, 1320, u"");
  Control& folderBox = form.add(panel, ControlKind::TextBox, "Text2", Rect{360, 1680, 4815, 375});
  Control& change = form.add(panel, ControlKind::Button, "Command1", Rect{5400, 1680, 855, 375});
  change.caption = u"更改";
  autoLabel(form, panel, "Label7", 360, 2520, u"所需空间：", 0);
  Control& space = autoLabel(form, panel, "Label7", 1440, 2520, u"", 1);
  autoLabel(form, panel, "Label8", 360, 3000, u"请单击“下一步”继续安装。");
  return {panel, prompt, folderBox, change, space};
}

struct InstallPage {
  Control& panel;
  Control& readyCaption;
  Control& installingCaption;
  Control& folderCaption;
  Control& readyHint;
  Control& track;
  Control& bar;
};

InstallPage addInstallPage(Form& form) {
  Control& panel = page(form, "Picture3", 7455);
  Control& ready = autoLabel(form, panel, "Label15", 720, 720, u"准备把程序安装到：");
  Control& installing = autoLabel(form, panel, "Label11", 1080, 720, u"", songti(10.5, false));
  // The folder caption starts as "0" and is replaced later.
  Control& folder = autoLabel(form, panel, "Label16", 720, 1200, u"0", songti(10.5, true));
  Control& hint = autoLabel(form, panel, "Label14", 720, 2040, u"如确定，请单击“下一步”继续安装。");
  Control& track = form.add(panel, ControlKind::Panel, "Picture5", Rect{960, 1320, 4815, 255});
  track.border = true;
  track.backColour = kButtonFace;
  // The bar starts one pixel, 15 twips, wide inside a 4815-twip track, at the track's full height.
  Control& bar = form.add(track, ControlKind::Shape, "Shape1", Rect{0, 0, 15, 255});
  bar.shape = forms::ShapeKind::Rectangle;
  bar.borderColour = kBlue;
  bar.fillColour = kBlue;
  bar.fillStyle = FillStyle::HorizontalLines;
  return {panel, ready, installing, folder, hint, track, bar};
}

struct FinishedPage {
  Control& panel;
  Control& text;
  Control& startReader;
};

FinishedPage addFinishedPage(Form& form) {
  Control& panel = page(form, "Picture4", 7345);
  autoLabel(form, panel, "Label9", 480, 360, u"安装完成", songti(14.25, true));
  Control& text = autoLabel(form, panel, "Label10", 480, 960, u"", 0);
  autoLabel(form, panel, "Label10", 480, 1440, u"感谢您选择本公司的软件！", 1);
  autoLabel(form, panel, "Label10", 480, 1920, u"请单击“完成”退出该安装程序。", 2);
  Control& launch = form.add(panel, ControlKind::CheckBox, "Check1", Rect{480, 2640, 3135, 255});
  launch.backColour = kCheckBack;
  // The check box starts checked.
  launch.checked = true;
  return {panel, text, launch};
}

}  // namespace

WizardForm buildWizardForm(Form& form) {
  const WindowControls w = addWindowControls(form);
  // Picture boxes are windows of their own and so lie above every label and
  // image of the window itself: a visible page hides the welcome labels.
  const AgreementPage agreement = addAgreementPage(form);
  // The pages are added in step order, after every control of the window, so each one lies above
  // the window's labels.
  const FolderPage folder = addFolderPage(form);
  const InstallPage install = addInstallPage(form);
  const FinishedPage finished = addFinishedPage(form);
  // The folder and install pages are wider than the content area and reach
  // over the window's right border: the border is drawn again above them,
  // beside the pages only. A shape never takes the mouse, so clicks still
  // reach what lies below.
  Control& rightBorder = form.add(
      form.root(), ControlKind::Shape, "RightBorder",
      Rect{kRightBorderLeft, kPageOrigin.y, kWindowSize.width - kRightBorderLeft, kPageHeight});
  rightBorder.borderColour = kFrameBlue;
  rightBorder.fillColour = kFrameBlue;
  rightBorder.fillStyle = FillStyle::Solid;
  // The references are taken by position, so this list must keep the order of the members of
  // WizardForm.
  return {form.root(),
          w.title,
          w.closeBox,
          w.pageHeading,
          w.pageSubheading,
          w.welcomeText,
          w.makerName,
          w.makerAddress,
          w.webAddressLink,
          w.backButton,
          w.nextButton,
          w.cancelButton,
          w.maskedLook,
          w.shownLook,
          w.finishButton,
          agreement.panel,
          agreement.text,
          agreement.accept,
          agreement.decline,
          folder.panel,
          folder.prompt,
          folder.folderBox,
          folder.change,
          folder.requiredSpace,
          install.panel,
          install.readyCaption,
          install.installingCaption,
          install.folderCaption,
          install.readyHint,
          install.track,
          install.bar,
          finished.panel,
          finished.text,
          finished.startReader,
          rightBorder};
}

}  // namespace setup
