/*
 * Turns a dumped object tree into a list of layout complaints. Walk goes depth first and appends
 * the touchable objects and scroll views it reaches to one list, parents before children and
 * earlier siblings before later ones, so a higher index means drawn further up. layoutFaults()
 * then finds the last backdrop in that list and tests the entries after it against the screen
 * edges and against one another. `ancestors` holds positions in the same list, so the list must
 * not be reordered or filtered between the two steps.
 */
#include "support/DriverLayout.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace test {

namespace {

// Overlaps and overhangs smaller than this (content units) come from rounding, not layout.
constexpr float kSlack = 0.5f;

struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;
    float area() const { return std::max(0.0f, right - left) * std::max(0.0f, bottom - top); }
};

// Disjoint boxes give a right below the left or a bottom below the top; the caller compares the
// differences with kSlack, which rejects these too.
Box intersect(const Box& a, const Box& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

struct Touchable {
    std::string path;
    Box box;
    std::vector<int> ancestors;  // indices of touchable ancestors
    bool scrolls = false;        // inside a scroll view
    bool container = false;      // a scroll view: its own span is only the room of its content
    bool modal = false;          // a full-screen backdrop
    bool leaf = false;           // no children: a panel, a picture, a backdrop
};

std::string parentOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// `below` is the panel its group draws first, under the controls on it (a window's body): it
// lies in a group `above` also belongs to and holds `above` whole.
bool isPanelUnder(const Touchable& below, const Touchable& above) {
    // The closing slash keeps the match to whole names: a panel "/win/body" gives "/win/", which
    // "/win/buttons/ok" starts with and "/window/ok" does not.
    const std::string group = parentOf(below.path) + "/";
    return below.leaf && above.path.compare(0, group.size(), group) == 0 && below.box.left <= above.box.left + kSlack &&
           below.box.top <= above.box.top + kSlack && below.box.right >= above.box.right - kSlack &&
           below.box.bottom >= above.box.bottom - kSlack;
}

struct Walk {
    ContentSize area;
    std::vector<Touchable> found;

    // `ancestors` is taken by value, so an index added for this node reaches its descendants but
    // not its siblings.
    void visit(const nlohmann::json& node, const std::string& parentPath, bool parentActive, bool scrolls,
               std::vector<int> ancestors) {
        if (!node.is_object()) return;
        const bool shown = node.value("isVisible", true) && node.value("alpha", 1.0) > 0;
        // A hidden node marked hit-testable stays active, and its children are then judged by
        // their own flags; other hidden nodes end the walk of their branch.
        const bool active = (parentActive && shown) || (parentActive && node.value("hitTestable", false));
        if (!active) return;
        const std::string name = node.value("name", "");
        const std::string type = node.value("type", "");
        const std::string path = parentPath + "/" + (name.empty() ? type : name);
        const bool scrollView = type == "scrollView";
        if (node.value("touch", false) || scrollView) {
            const auto& b = node.value("bounds", nlohmann::json::array());
            if (b.is_array() && b.size() == 4) {
                Touchable t{path,       {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()},
                            ancestors,  scrolls,
                            scrollView, false,
                            false};
                const auto kids = node.find("children");
                t.leaf = kids == node.end() || !kids->is_array() || kids->empty();
                t.modal = !scrollView && t.box.left <= kSlack && t.box.top <= kSlack &&
                          t.box.right >= area.width - kSlack && t.box.bottom >= area.height - kSlack;
                // Taken before the push, while found.size() is still the position `t` is about to
                // get.
                ancestors.push_back(static_cast<int>(found.size()));
                found.push_back(std::move(t));
            }
        }
        const auto children = node.find("children");
        if (children == node.end() || !children->is_array()) return;
        for (const auto& child : *children) visit(child, path, true, scrolls || scrollView, ancestors);
    }
};

std::string describe(const Box& b) {
    char text[96];
    std::snprintf(text, sizeof text, "[%.1f, %.1f, %.1f, %.1f]", b.left, b.top, b.right, b.bottom);
    return text;
}

}  // namespace

ContentSize contentSizeFor(int pixelWidth, int pixelHeight) {
    const float shortSide = static_cast<float>(std::min(pixelWidth, pixelHeight));
    const float longSide = static_cast<float>(std::max(pixelWidth, pixelHeight));
    // Both sizes must be above zero, as the short side is the divisor. 1920 x 1080 gives r = 1.78,
    // so 320 x ceil(568.9) = 569 upright, returned as {569, 320}; 1024 x 768 gives r = 1.33, so
    // 360 x 480, returned as {480, 360}. At r = 1.5 both formulas give 320 x 480.
    const float r = longSide / shortSide;
    const float uprightWidth = r > 1.5f ? 320 : std::ceil(480 / r);
    const float uprightHeight = r < 1.5f ? 480 : std::ceil(320 * r);
    if (pixelWidth > pixelHeight) return {uprightHeight, uprightWidth};
    return {uprightWidth, uprightHeight};
}

std::vector<std::string> layoutFaults(const nlohmann::json& tree, ContentSize area) {
    Walk walk{area, {}};
    walk.visit(tree, "", true, false, {});
    const auto& all = walk.found;
    // Index just past the last backdrop: one at index 4 gives 5, which leaves out the backdrop
    // itself. With none it stays 0 and the whole list is checked.
    std::size_t first = 0;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].modal) first = i + 1;

    const Box screen{0, 0, area.width, area.height};
    std::vector<std::string> faults;
    for (std::size_t i = first; i < all.size(); ++i) {
        const Touchable& t = all[i];
        if (t.container) continue;
        const bool whollyOff = t.box.right <= kSlack || t.box.bottom <= kSlack || t.box.left >= area.width - kSlack ||
                               t.box.top >= area.height - kSlack;  // parked out of sight: no finger reaches it
        if (!whollyOff && !t.scrolls &&
            (t.box.left < -kSlack || t.box.top < -kSlack || t.box.right > area.width + kSlack ||
             t.box.bottom > area.height + kSlack))
            faults.push_back(t.path + " " + describe(t.box) + " leaves the content area");
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const Touchable& above = all[j];
            if (above.container) continue;
            if (std::find(above.ancestors.begin(), above.ancestors.end(), static_cast<int>(i)) != above.ancestors.end())
                continue;  // a part of it
            if (isPanelUnder(t, above)) continue;
            // Clipping to the screen drops overlaps out of reach: two buttons parked at x = 400 to
            // 440 on a 320 wide area give a width of 320 - 400 = -80, so no fault.
            const Box shared = intersect(intersect(t.box, above.box), screen);
            if (shared.right - shared.left > kSlack && shared.bottom - shared.top > kSlack)
                faults.push_back(above.path + " " + describe(above.box) + " covers " + t.path + " " + describe(t.box));
        }
    }
    return faults;
}

}  // namespace test
