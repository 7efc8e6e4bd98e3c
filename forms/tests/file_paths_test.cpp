/*
 * Checks extract_file_dir and extract_file_name on drive, relative, UNC and empty paths, and
 * checks that force_directories creates a whole missing chain, accepts an existing one and refuses
 * an empty path or a path through a file.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "forms/file_paths.h"
#include "test_folder.h"

TEST(file_paths, split_a_path_into_folder_and_name)
{
    struct row {
        std::wstring path, dir, name;
    };
    // A drive root keeps its backslash ("D:\\"). A trailing backslash gives an empty name and a
    // folder without the slash. A UNC path splits after the share.
    const std::vector<row> rows{
        {L"D:\\models\\house.ifc", L"D:\\models", L"house.ifc"},
        {L"D:\\house.ifc", L"D:\\", L"house.ifc"},
        {L"house.ifc", L"", L"house.ifc"},
        {L"D:house.ifc", L"D:", L"house.ifc"},
        {L"D:\\models\\", L"D:\\models", L""},
        {L"\\\\server\\share\\house.ifc", L"\\\\server\\share", L"house.ifc"},
        {L"", L"", L""},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].dir, forms::extract_file_dir(rows[i].path)) << "row " << i;
        EXPECT_EQ(rows[i].name, forms::extract_file_name(rows[i].path)) << "row " << i;
    }
}

TEST(file_paths, force_directories_makes_every_missing_folder)
{
    test_folder root;
    std::wstring deep = root.path() + L"\\a\\b\\c\\";
    EXPECT_TRUE(forms::force_directories(deep));
    DWORD attributes = GetFileAttributesW((root.path() + L"\\a\\b\\c").c_str());
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, attributes);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_TRUE(forms::force_directories(deep)) << "an existing folder is fine";
    // An empty path is refused rather than treated as the current folder.
    EXPECT_FALSE(forms::force_directories(L""));

    std::wstring file = root.path() + L"\\plain.txt";
    HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(h);
    // CreateFileW makes a plain file, so a folder below that path cannot be created and the call
    // must return false.
    EXPECT_FALSE(forms::force_directories(file + L"\\below")) << "a folder cannot be made under a file";
}
