// What the reader leaves on a machine besides its program file, named once
// for the reader and for the uninstaller, which removes it again.
#pragma once

#include <string_view>

namespace pelorin {

// The lock a running reader holds in its session: a second reader finds it
// and gives way, and the uninstaller finds it and asks the user to close the
// reader first.
inline constexpr std::u16string_view kReaderRunningLock = u"Local\\Pelorin.Reader.Running";

// The record of where the user stopped reading, under the user's roaming
// application-data folder.
inline constexpr std::u16string_view kReadingPositionFile = u"Pelorin\\position.dat";

// The folder of that record, which the uninstaller removes once it is empty.
inline constexpr std::u16string_view kReaderDataFolder = u"Pelorin";

}  // namespace pelorin
