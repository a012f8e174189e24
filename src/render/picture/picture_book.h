#pragma once
// The pictures drawn at load, by the name an Image's sprite gives: each an
// OpenGL texture the overlay shows as it is. A name it lacks is drawn the
// way a picture we have no model for is (its icon and name).
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace zw::render {

// A square texture, and the shares of its width and height the figure
// takes up about its middle (a gun is wide and low, a soldier tall).
struct Picture {
    unsigned texture = 0;
    float width_share = 1.0f;
    float height_share = 1.0f;
};

class PictureBook {
public:
    void put(std::string name, Picture picture) { pictures_[std::move(name)] = picture; }
    // A texture of 0 when there is no picture of that name.
    Picture find(std::string_view name) const {
        const auto found = pictures_.find(name);
        return found != pictures_.end() ? found->second : Picture{};
    }
    bool empty() const { return pictures_.empty(); }
    std::size_t size() const { return pictures_.size(); }

private:
    std::map<std::string, Picture, std::less<>> pictures_;
};

}  // namespace zw::render
