#pragma once

#include <QString>
#include <cstdint>

// The registry: a per-user store of keys and values under the original's key
// paths, in a file of the per-user config folder, read and written on every
// call so that every copy of this code in the process agrees.
//
// Values under the current user's run key do not go to the file: each is the
// XDG autostart entry "<value name>.desktop" of $XDG_CONFIG_HOME/autostart,
// whose command line is the value.
//
// Results are the original platform's codes.
namespace Registry {
constexpr uint32_t kCurrentUser = 0x80000001u;
constexpr uint32_t kLocalMachine = 0x80000002u;
constexpr uint32_t kStringType = 1;

constexpr int32_t kSuccess = 0;
constexpr int32_t kNotFound = 2;
constexpr int32_t kAccessDenied = 5;
constexpr int32_t kInvalidHandle = 6;
constexpr int32_t kWriteFault = 29;
constexpr int32_t kInvalidName = 123;
constexpr int32_t kCorruptStore = 1009;

inline const QString kRunKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");

QString filePath();
QString autostartFolder();

// Writes a value, creating the key and its parents; the machine's root is
// read-only to the user.
int32_t setValue(uint32_t root, const QString &subKey, const QString &name, uint32_t type, const QString &data);
// Deletes a value: kNotFound when the key or the value does not exist.
int32_t deleteValue(uint32_t root, const QString &subKey, const QString &name);
} // namespace Registry
