// One control of a form, with the properties the form designs speak of. A
// control is plain data: the form that owns it keeps the tree and the rules
// (visibility through parents, stacking, hit-testing, sizing to captions).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/core/drawing.h"
#include "forms/core/font.h"
#include "forms/core/geometry.h"

namespace forms {

enum class ControlKind {
  Window,        // the form itself: its client area
  Panel,         // a picture box: background colour, optional picture and persistent image
  Label,         // text, opaque or transparent; also used as an invisible hot spot
  Image,         // a picture, unscaled or stretched; also used as an invisible hot spot
  Shape,         // rectangle, oval or circle outline with an optional fill
  Line,          // a straight line between two points of the parent
  TextBox,       // a native edit control
  Button,        // a native push button
  OptionButton,  // a native radio button
  CheckBox,      // a native check box
  ScrollBar,     // a native vertical scroll bar
};

enum class ShapeKind { Rectangle, Oval, Circle };
enum class FillStyle { Solid, Transparent, HorizontalLines };

struct Control {
  std::string name;
  int index = -1;  // position in a control array; -1 for a single control
  ControlKind kind = ControlKind::Panel;
  Control* parent = nullptr;
  std::vector<Control*> children;  // stacking order: bottom first, top last

  Rect rect;  // in the parent's client coordinates
  bool visible = true;

  Colour backColour = 0x00FFFFFF;
  bool opaque = true;  // labels: false draws only the text
  Colour foreColour = 0x00000000;
  bool border = false;

  std::u16string caption;
  Font font;
  bool autoSize = false;  // labels: the size follows the caption
  bool wordWrap = false;  // labels: wrap the caption inside the width
  bool centred = false;   // labels: centre the caption horizontally

  std::string picture;   // name of a picture resource; empty for none
  bool stretch = false;  // images: stretch the picture to the control

  // The command a click on the control runs; empty for a control without one.
  std::function<void()> onClick;

  // Shapes and lines.
  ShapeKind shape = ShapeKind::Rectangle;
  Colour borderColour = 0x00000000;
  int borderWidth = 1;
  FillStyle fillStyle = FillStyle::Transparent;
  Colour fillColour = 0x00000000;
  Point from;  // lines only, parent coordinates
  Point to;

  // Panels and the window: drawing that stays until cleared.
  bool persistent = false;
  Drawing drawing;

  // Native controls.
  std::u16string text;   // text boxes
  bool checked = false;  // option buttons and check boxes
  bool multiLine = false;
  bool readOnly = false;
  bool verticalScroll = false;
  int value = 0;  // scroll bars
  int minimum = 0;
  int maximum = 0;

  bool isNative() const {
    return kind == ControlKind::TextBox || kind == ControlKind::Button ||
           kind == ControlKind::OptionButton || kind == ControlKind::CheckBox ||
           kind == ControlKind::ScrollBar;
  }
  // The window, panels and opaque labels paint every pixel of their area
  // with their own background, hiding whatever lies under them there.
  bool paintsItsWholeArea() const {
    return kind == ControlKind::Window || kind == ControlKind::Panel ||
           (kind == ControlKind::Label && opaque);
  }
  // Shapes and lines are drawn but never receive the mouse.
  bool takesMouse() const { return kind != ControlKind::Shape && kind != ControlKind::Line; }
};

}  // namespace forms
