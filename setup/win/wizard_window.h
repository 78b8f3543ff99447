// The installer's one window: borderless, centred, off the taskbar. It draws
// the wizard's form, turns clicks and the native controls' notifications into
// the wizard's commands, and is the platform the wizard asks for effects.
#pragma once

#include <windows.h>

#include "forms/win/form_renderer.h"
#include "forms/win/picture_store.h"
#include "forms/win/text_measurer.h"
#include "forms/win/window.h"
#include "setup/core/wizard.h"
#include "setup/win/platform_shell.h"

namespace setup::win {

class WizardWindow : public forms::win::Window, public PlatformShell {
 public:
  explicit WizardWindow(HINSTANCE instance);
  WizardWindow(const WizardWindow&) = delete;
  WizardWindow& operator=(const WizardWindow&) = delete;
  ~WizardWindow() override;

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

 private:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void nativeControlNotified(forms::Control& control, WORD code) override;
  forms::Control* controlAt(LPARAM lParam);
  void refresh();

  HINSTANCE instance_;
  forms::win::TwipsPerPixel scale_;
  forms::win::GdiTextMeasurer measurer_;
  forms::win::PictureStore pictures_;
  Wizard wizard_;
  forms::win::FormRenderer renderer_;
  forms::Control* pressed_ = nullptr;  // where the left button went down
  int exitCode_ = kExitNormal;
};

}  // namespace setup::win
