/*
 * Creates a uniquely named folder under the temporary path for a test's files and deletes it with
 * everything inside when destroyed. The name joins the process id and a counter, so folders from
 * several tests in one process, or from processes running side by side, do not collide. write and
 * read move raw bytes with no translation, which lets tests compare files exactly.
 */
#pragma once
#include <windows.h>

#include <string>

// A fresh folder under the temporary folder, removed with everything in it.
class test_folder {
public:
    test_folder()
    {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        path_ = std::wstring(temp) + L"yolm_forms_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                std::to_wstring(counter()++);
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~test_folder() { remove(path_); }
    test_folder(const test_folder&) = delete;
    test_folder& operator=(const test_folder&) = delete;

    const std::wstring& path() const { return path_; }
    // Joins the folder and a bare file name with a backslash; the file itself is not created.
    std::wstring file(const std::wstring& name) const { return path_ + L"\\" + name; }

    // Creates or truncates the file, shares nothing while writing, and writes all bytes in one
    // call.
    static void write(const std::wstring& path, const std::string& bytes)
    {
        HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(h);
    }
    // Returns an empty string if the file cannot be opened. Otherwise it reads 4096-byte chunks
    // until ReadFile fails or reports zero bytes at the end of the file.
    static std::string read(const std::wstring& path)
    {
        std::string bytes;
        HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE) return bytes;
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got) bytes.append(buffer, got);
        CloseHandle(h);
        return bytes;
    }

private:
    // A function-local static gives one counter shared by every test_folder in the process.
    static int& counter()
    {
        static int n = 0;
        return n;
    }
    // Depth first: files and subfolders are removed before RemoveDirectoryW, which only removes
    // empty folders.
    static void remove(const std::wstring& dir)
    {
        WIN32_FIND_DATAW data;
        HANDLE find = FindFirstFileW((dir + L"\\*").c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                std::wstring name = data.cFileName;
                // The listing includes the . and .. entries, and recursing into them would climb
                // out of dir.
                if (name == L"." || name == L"..") continue;
                std::wstring full = dir + L"\\" + name;
                if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    remove(full);
                else
                    DeleteFileW(full.c_str());
            } while (FindNextFileW(find, &data));
            FindClose(find);
        }
        RemoveDirectoryW(dir.c_str());
    }
    std::wstring path_;
};
