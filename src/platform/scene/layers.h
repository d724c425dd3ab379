#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace cl {

// Layer names, by index, from assets/layers.json ("layers": [...]).
class Layers {
public:
    static Layers& instance();
    void load(const std::filesystem::path& assets_dir);
    // index of a name, -1 when unknown
    int index_of(const std::string& name) const;
    const std::string& name_of(int index) const;
    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_{"Default", "TransparentFX", "Ignore Raycast", "Water", "UI"};
    std::filesystem::path loaded_from_;
};

}  // namespace cl
