// FileStore over Win32 calls, by wide file name.
#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "AppError.h"
#include "BriefRetry.h"
#include "FileStore.h"
#include "FileStoreMessages.h"

namespace tacho {
namespace {

// Wide copies each char16_t unit into one wchar_t, so UTF-16 names reach the system unchanged.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

// The system's own text for the error, in the user's language.
std::u16string Reason(DWORD error) {
  wchar_t* buffer = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and stores its address through the cast
  // pointer, so LocalFree must release it.
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::u16string text;
  if (length != 0 && buffer != nullptr) text.assign(buffer, buffer + length);
  if (buffer != nullptr) ::LocalFree(buffer);
  while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n' || text.back() == u' ')) text.pop_back();
  // When the system has no text, the decimal code is used instead; for example, 32 gives "код
  // ошибки 32". The digits are ASCII, so they are copied one by one.
  if (text.empty()) {
    char code[32];
    std::snprintf(code, sizeof code, "%lu", static_cast<unsigned long>(error));
    text = u"код ошибки ";
    for (const char* c = code; *c != '\0'; ++c) text.push_back(static_cast<char16_t>(*c));
  }
  return text;
}

[[noreturn]] void Fail(FileStep step, std::u16string_view name, DWORD error) {
  throw FileError(FileFailureMessage(step, name, Reason(error)));
}

class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() {
    if (h_ != INVALID_HANDLE_VALUE) ::CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return h_; }
  // Closes now and gives the error, 0 on success.
  DWORD Close() {
    const BOOL ok = ::CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
    // GetLastError is read straight after the failed close, before any other call can change it.
    return ok ? 0 : ::GetLastError();
  }

 private:
  HANDLE h_;
};

// The errors of a file that another program holds open for a moment.
bool HeldByAnotherProgram(unsigned long error) {
  // RetryBriefly retries the replace only for these errors; any other error fails at once.
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
}

std::wstring FolderOf(const std::wstring& path) {
  // A colon counts as a separator, so "C:a.txt" gives the folder "C:". A bare name gives an empty
  // folder, and the temporary file is made in the current folder.
  const std::size_t end = path.find_last_of(L"\\/:");
  return end == std::wstring::npos ? std::wstring() : path.substr(0, end + 1);
}

}  // namespace

bool FileExists(std::u16string_view name) {
  const DWORD attributes = ::GetFileAttributesW(Wide(name).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool FolderExists(std::u16string_view name) {
  const DWORD attributes = ::GetFileAttributesW(Wide(name).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string ReadWholeFile(std::u16string_view name, std::size_t maxBytes) {
  // Sharing read and write lets the file be read even while another program has it open for
  // writing.
  Handle file(::CreateFileW(Wide(name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) Fail(FileStep::Open, name, ::GetLastError());
  // Pipes, consoles and character devices are refused before any read could block.
  if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
    throw FileError(FileFailureMessage(FileStep::Open, name, u"это не обычный файл"));
  }
  // One byte past the bound tells a file that is too large.
  const std::size_t wanted = maxBytes + 1;
  std::string bytes;
  char chunk[65536];
  while (bytes.size() < wanted) {
    // The request never exceeds the 65536-byte chunk, so the cast to DWORD cannot cut it short.
    const DWORD ask = static_cast<DWORD>(std::min(sizeof chunk, wanted - bytes.size()));
    DWORD got = 0;
    if (!::ReadFile(file.get(), chunk, ask, &got, nullptr)) Fail(FileStep::Read, name, ::GetLastError());
    // A successful read of zero bytes is the end of the file.
    if (got == 0) break;
    bytes.append(chunk, got);
  }
  // With maxBytes 262144, a file of exactly that size is read whole and accepted. One byte more
  // gives 262145, and the file is refused.
  if (bytes.size() > maxBytes) throw FileError(FileTooLargeMessage(name, maxBytes));
  return bytes;
}

void ReplaceFileAtomically(std::u16string_view name, std::string_view bytes) {
  const std::wstring target = Wide(name);
  const std::wstring folder = FolderOf(target);

  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  // A folder under the target name is reported as access denied at the create step.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    Fail(FileStep::Create, name, ERROR_ACCESS_DENIED);
  }

  std::wstring temp;
  HANDLE created = INVALID_HANDLE_VALUE;
  // The seed mixes the tick count with the process id. Each attempt adds another multiple of a
  // fixed odd multiplier, so names differ between tries. Attempts 0 to 100 give 101 tries before
  // an existing name fails the save.
  const unsigned seed = static_cast<unsigned>(::GetTickCount64()) ^ (::GetCurrentProcessId() << 16);
  for (unsigned attempt = 0; created == INVALID_HANDLE_VALUE; ++attempt) {
    wchar_t suffix[32];
    std::swprintf(suffix, 32, L".settings-%08x.tmp", seed + attempt * 2654435761u);
    temp = folder + suffix;
    // CREATE_NEW fails when the name already exists, so another file is never overwritten. Sharing
    // 0 keeps other programs out while the file is written.
    created = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE) {
      const DWORD error = ::GetLastError();
      if ((error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) || attempt == 100) {
        Fail(FileStep::Create, name, error);
      }
    }
  }
  Handle file(created);

  DWORD error = 0;
  while (error == 0 && !bytes.empty()) {
    // Writes go in pieces of at most 0x10000000 bytes, so each length fits a DWORD.
    const DWORD chunk = bytes.size() > 0x10000000 ? 0x10000000 : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!::WriteFile(file.get(), bytes.data(), chunk, &written, nullptr)) {
      error = ::GetLastError();
    } else if (written == 0) {
      // A success that wrote nothing would repeat for ever, so it counts as a write fault.
      error = ERROR_WRITE_FAULT;
    } else {
      bytes.remove_prefix(written);
    }
  }
  // The bytes are flushed before the move, so the new file is on disk before it takes the target's
  // place.
  if (error == 0 && !::FlushFileBuffers(file.get())) error = ::GetLastError();
  const DWORD closeError = file.Close();
  // The first error is the one reported; a close error counts only when writing and flushing
  // succeeded.
  if (error == 0) error = closeError;
  if (error == 0) {
    // A scanner that has the old file open makes the replace fail for a moment.
    // A read-only target gives "access denied" too, and only costs the wait.
    error = RetryBriefly(
        SystemBriefRetry(),
        [&] {
          // WRITE_THROUGH makes the call return only once the move itself is on disk.
          return ::MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
                     ? 0ul
                     : static_cast<unsigned long>(::GetLastError());
        },
        HeldByAnotherProgram);
  }
  // The move did not happen, so the target is untouched and only the temporary file is removed.
  if (error != 0) {
    ::DeleteFileW(temp.c_str());
    Fail(FileStep::Write, name, error);
  }
}

}  // namespace tacho
