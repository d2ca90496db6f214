/*
 * Looks up the nodes of a rig by name with linear scans, and builds a node's path by climbing from
 * parent to parent. The pointers returned point into the rig's own vectors, so they hold only
 * while those stay unchanged.
 */
#include "battle/rig/CharacterRig.hpp"

namespace game {

const RigPart* CharacterRig::FindPart(std::string_view nodeName) const {
    for (const RigPart& part : parts) {
        if (part.name == nodeName) return &part;
    }
    return nullptr;
}

const RigAnchor* CharacterRig::FindAnchor(std::string_view nodeName) const {
    for (const RigAnchor& anchor : anchors) {
        if (anchor.name == nodeName) return &anchor;
    }
    return nullptr;
}

std::string CharacterRig::PathOf(std::string_view nodeName) const {
    if (nodeName == kRenderRootName) return kRenderRootName;
    const std::string* parent = nullptr;
    if (const RigPart* part = FindPart(nodeName)) {
        parent = &part->parent;
    } else if (const RigAnchor* anchor = FindAnchor(nodeName)) {
        parent = &anchor->parent;
    } else {
        return {};
    }
    if (*parent == kRootParentName) return std::string(nodeName);
    // Parents come earlier in the file, so this walk always ends.
    std::string path = PathOf(*parent);
    // An unknown ancestor makes the whole path empty, rather than leaving a partial one such as
    // "/head".
    if (path.empty()) return {};
    path.push_back('/');
    path.append(nodeName);
    return path;
}

}  // namespace game
