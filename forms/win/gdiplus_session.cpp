/*
 * Starts GDI+ through the loaded API table when it is available, and shuts down with the same
 * token only if startup succeeded.
 */
#include "forms/win/gdiplus_session.h"

#include "forms/win/gdiplus_api.h"

namespace forms::win {

GdiplusSession::GdiplusSession() {
  const GdiplusApi* api = gdiplus();
  Gdiplus::GdiplusStartupInput input;
  started_ = api && api->startup(&token_, &input, nullptr) == Gdiplus::Ok;
}

GdiplusSession::~GdiplusSession() {
  if (started_) gdiplus()->shutdown(token_);
}

}  // namespace forms::win
