#pragma once
#include <filesystem>
#include <fstream>
#include <istream>
#include <optional>
#include <string>

namespace cl {

struct GameOptions {
    bool headless = false;
    std::string script;  // "-" = standard input
    std::filesystem::path data_dir;
    std::filesystem::path assets_dir;
    std::optional<std::uint64_t> seed;
    bool debug = false;
    std::string screenshot;
    std::string scene;   // start here instead of build index 0
    double seconds = 0;  // headless without a script: how long to play
    std::string record;  // write the input events here
    std::string replay;  // play this recording
    bool autoplay = false;
    int cycles = 1;      // autoplay: rounds of the ten slots
    bool lose = false;   // autoplay: the bots lose on purpose
    bool stats = false;  // windowed: frame statistics to the log once a second
};

// Where assets live: next to the executable, in the install prefix, or in the source tree.
std::filesystem::path default_assets_dir();
// $XDG_DATA_HOME/chalkline, or ~/.local/share/chalkline
std::filesystem::path default_data_dir();

int game_main(int argc, char** argv);
struct EngineConfig;
// the engine settings a run starts with (creates the data folder)
EngineConfig engine_config(const GameOptions& options, bool headless);
class FolderLock;
// exit code of a run whose data folder another run holds
constexpr int kDataFolderInUse = 2;
// locks the run's data folder for as long as lock lives; false (with the reason printed) when another
// run holds it
bool claim_data_folder(const EngineConfig& config, const GameOptions& options, FolderLock& lock);
// the script to play: standard input for "-", else the opened file; nullptr (with the error line printed)
// when it cannot be read
std::istream* open_script(const std::string& script, std::ifstream& file);
// the windowed game; returns the exit code (defined by the window module)
int run_windowed(const GameOptions& options);

}  // namespace cl
