// The installer's one window: borderless, centred, off the taskbar. It draws
// the wizard's form, turns clicks, keys and the native controls'
// notifications into the wizard's commands, keeps the real keyboard focus
// where the wizard's is, and is the platform the wizard asks for effects.
#pragma once

#include <windows.h>

#include <memory>

#include "forms/win/accessible_client.h"
#include "forms/win/form_renderer.h"
#include "forms/win/handles.h"
#include "forms/win/picture_store.h"
#include "forms/win/text_measurer.h"
#include "forms/win/window.h"
#include "setup/core/wizard.h"
#include "setup/core/wizard_key_routing.h"
#include "setup/win/platform_shell.h"

namespace setup::win {

class WizardWindow : public forms::win::Window, public PlatformShell {
 public:
  // At the primary monitor's dpi, where the installer starts.
  explicit WizardWindow(HINSTANCE instance);
  // As on the primary monitor at `dpi` (tests start it at a dpi of their
  // choosing).
  WizardWindow(HINSTANCE instance, int dpi);
  WizardWindow(const WizardWindow&) = delete;
  WizardWindow& operator=(const WizardWindow&) = delete;
  ~WizardWindow() override;

  // The folder the folder page offers in place of the default.
  void offerFolder(const std::u16string& folder) { wizard_.offerFolder(folder); }
  // Makes and shows the window on step 0; false when the window could not be made.
  bool open(int showCommand);
  // Runs the message loop until the installer ends; returns the exit code.
  int run();

  // The platform, as the window sees it.
  void processPendingMessages() override;
  void endProgram(int exitCode) override;
  void focusControl(const forms::Control& control) override;

 protected:
  // The wizard the window shows, for a program that drives it other than by
  // clicks (the install benchmark).
  Wizard& wizard() { return wizard_; }
  const Wizard& wizard() const { return wizard_; }
  // The renderer that draws it, for tests that compare what it shows.
  forms::win::FormRenderer& renderer() { return renderer_; }

 private:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void nativeControlNotified(forms::Control& control, WORD code) override;
  forms::Point twipsAt(LPARAM lParam) const;
  // The window moved to a monitor of another dpi, or the dpi changed: shows
  // the wizard as a start on that monitor would, from the rectangle Windows
  // suggests.
  void dpiChanged(int dpi, const RECT& suggested);
  // Draws what the wizard changed, its focus mark and its pressed button,
  // and moves the real focus to the wizard's.
  void refresh();
  // Moves the real focus to the native control of the wizard's focus, or to
  // the window for a drawn control.
  void followFocus(const forms::Control* focused);
  // A key message for the window or one of its native controls; true when
  // the wizard took it.
  bool routeKey(const MSG& message);

  HINSTANCE instance_;
  // A window never shown that owns the wizard's: an owned window gets no
  // taskbar button, where a tool window alone still gets a blank one from
  // some shells (Wine's taskbar shows every unowned visible window).
  forms::win::OwnedWindow hiddenOwner_;
  forms::win::TwipsPerPixel scale_;
  std::shared_ptr<forms::win::GdiTextMeasurer> measurer_;
  forms::win::PictureStore pictures_;
  Wizard wizard_;
  forms::win::FormRenderer renderer_;
  WizardKeyRouting keyRouting_;
  int exitCode_ = kExitNormal;
  forms::win::ClientAccessibility accessibility_;
};

}  // namespace setup::win
