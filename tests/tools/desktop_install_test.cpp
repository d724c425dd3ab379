// Installs the desktop component (menu entry and icons) into a scratch prefix as `make install` does, reads
// what a desktop would read, and removes it again with the uninstall script.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "build_paths.h"
#include "support/engine_fixture.h"
#include "support/file_helpers.h"

namespace cl::test {
namespace {

namespace fs = std::filesystem;

// PNG stores its numbers with the highest byte first: 00 00 01 00 reads as 256. The caller makes
// sure that four bytes are there.
std::uint32_t be32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

// Returns the status from std::system, which the tests compare with zero only. The command's
// output is thrown away, so a failure shows nothing but that status.
int sh(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str());
}

TEST(DesktopInstallTest, MenuEntryAndIconsInstallAndUninstall) {
    const fs::path build = fs::path(CHALKLINE_BINARY).parent_path();
    const fs::path source = fs::path(CHALKLINE_SOURCE_ASSETS).parent_path();
    TempDir prefix;
    // Fatal on failure, as everything after it reads the prefix. The prefix is a temporary folder,
    // so the real system's menu stays untouched.
    ASSERT_EQ(sh("cmake --install '" + build.string() + "' --component desktop --prefix '" +
                 prefix.path().string() + "'"),
              0);

    const std::string entry = read_file(prefix.path() / "share/applications/chalkline.desktop");
    ASSERT_FALSE(entry.empty()) << "no menu entry";
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
    // Newlines on both sides demand the whole line: "GenericName=Chalkline" would not pass for
    // "Name=Chalkline".
    for (const std::string line : {"Type=Application", "Name=Chalkline", "Icon=chalkline", "Terminal=false"})
        EXPECT_NE(entry.find("\n" + line + "\n"), std::string::npos) << line;
    // the installed program by its full path: the prefix need not be on PATH
    EXPECT_NE(entry.find("\nExec=" + (prefix.path() / "bin/chalkline").string() + "\n"), std::string::npos)
        << entry;
    EXPECT_NE(entry.find("Categories=Game;"), std::string::npos);

    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const std::string n = std::to_string(size);
        const std::string png =
            read_file(prefix.path() / ("share/icons/hicolor/" + n + "x" + n + "/apps/chalkline.png"));
        // 33 bytes are the 8-byte signature and the whole IHDR chunk (4 length, 4 type, 13 data, 4
        // checksum). The width at 16 and the height at 20 lie inside that, so the reads below stay
        // in bounds.
        ASSERT_GT(png.size(), 33u);
        EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
        EXPECT_EQ(png.substr(12, 4), "IHDR");
        EXPECT_EQ(be32(png, 16), static_cast<std::uint32_t>(size));
        EXPECT_EQ(be32(png, 20), static_cast<std::uint32_t>(size));
    }

    // CMake writes this manifest to the build folder when a single component is installed, so the
    // install above has to run first.
    ASSERT_EQ(sh("bash '" + (source / "scripts/uninstall.sh").string() + "' '" +
                 (build / "install_manifest_desktop.txt").string() + "'"),
              0);
    // Counts regular files only; empty folders may stay behind without failing the test.
    int left = 0;
    for (const auto& e : fs::recursive_directory_iterator(prefix.path()))
        if (e.is_regular_file()) ++left;
    EXPECT_EQ(left, 0) << "files left after uninstall";
    // A missing manifest must end in an error, not pass for an uninstall that had nothing to
    // remove.
    EXPECT_NE(sh("bash '" + (source / "scripts/uninstall.sh").string() + "' '" +
                 (build / "no_such_manifest.txt").string() + "'"),
              0);
}

}  // namespace
}  // namespace cl::test
