/*
 * Turns the XML text of a clip into tracks and events, stopping at the first fault and reporting
 * where it is. Parse walks the root's children in file order and hands each to a ClipReader, which
 * fills the clip directly. Only after that are the events sorted, the length settled and late
 * events pulled back to it, since each of these steps needs the whole file. A loader registered
 * during static initialisation connects Parse to Resources.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <filesystem>
#include <pugixml.hpp>
#include <typeindex>

#include "engine/core/Quote.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Resources.h"
#include "engine/scene/XmlPlace.h"

namespace engine {
namespace {

// Reads the parts of one clip file; each fault is placed at the element it is in.
class ClipReader {
  public:
    // Both are views, so the text and the name must outlive the reader.
    ClipReader(std::string_view xml, std::string_view fileName) : xml_(xml), fileName_(fileName) {}

    ParseError Fault(const pugi::xml_node& node, std::string message) const {
        return XmlFault(xml_, node, std::string(fileName_), std::move(message));
    }

    Parsed<float> Time(const pugi::xml_node& node) const {
        const pugi::xml_attribute attr = node.attribute("time");
        float time = 0.0f;
        if (!attr || !detail::ParseFloats(attr.value(), &time, 1) || time < 0.0f)
            return Fault(node, std::string("<") + node.name() + "> needs a time of 0 or more");
        return time;
    }

    // An absent attribute is a success that adds nothing: a key with only a scale leaves the
    // position and rotation tracks without a key at that time.
    Parsed<void> Vec3(const pugi::xml_node& key, const char* name, AnimationTrack<glm::vec3>& track,
                      float time) const {
        const pugi::xml_attribute attr = key.attribute(name);
        if (!attr) return {};
        glm::vec3 v;
        // Writes three floats from v.x on, relying on glm::vec3 keeping x, y and z side by side.
        if (!detail::ParseFloats(attr.value(), &v.x, 3))
            return Fault(key, "key at " + std::to_string(time) + ": " + name + " needs three numbers");
        track.Add(time, v);
        return {};
    }

    // Two keys may share a time: if one at 0.25 gives a scale and the next at 0.25 a color, both
    // hold, because each track replaces only its own value.
    Parsed<void> Key(const pugi::xml_node& key, AnimationClip& clip) const {
        const Parsed<float> time = Time(key);
        if (!time) return time.error();
        if (const pugi::xml_attribute sprite = key.attribute("sprite")) {
            // A missing sprite is logged by Resources; the other values of the key still count.
            if (auto s = Resources::Load<Sprite>(detail::Trim(sprite.value())))
                clip.sprites.Add(*time, std::move(s));
        }
        if (const pugi::xml_attribute color = key.attribute("color")) {
            const Parsed<Color> c = Color::Parse(color.value());
            if (!c)
                return Fault(
                    key, "key at " + std::to_string(*time) + ": unreadable color " + Quote(color.value()));
            clip.colors.Add(*time, *c);
        }
        // On a fault the values already added stay in the clip, which Parse then drops by
        // returning the error.
        for (const auto& [name, track] :
             {std::pair{"position", &clip.positions}, std::pair{"rotation", &clip.rotations},
              std::pair{"scale", &clip.scales}})
            if (Parsed<void> read = Vec3(key, name, *track, *time); !read) return read;
        return {};
    }

    Parsed<void> Event(const pugi::xml_node& node, AnimationClip& clip) const {
        const Parsed<float> time = Time(node);
        if (!time) return time.error();
        AnimationEvent e;
        e.time = *time;
        e.function = node.attribute("function").value();
        if (e.function.empty())
            return Fault(node, "event at " + std::to_string(e.time) + " names no function");
        // If several are given, int wins over float and float over string; with none, arg keeps
        // its default. Numbers are read leniently: int="x" gives 0, not a fault.
        if (const pugi::xml_attribute a = node.attribute("int"))
            e.arg = a.as_int();
        else if (const pugi::xml_attribute f = node.attribute("float"))
            e.arg = f.as_float();
        else if (const pugi::xml_attribute str = node.attribute("string"))
            e.arg = std::string(str.value());
        clip.events.push_back(std::move(e));
        return {};
    }

  private:
    std::string_view xml_;
    std::string_view fileName_;
};

// Keys are sorted, so the last is the latest; an empty track gives 0 and cannot raise the maximum.
template <class V>
float LastTime(const AnimationTrack<V>& track) {
    return track.empty() ? 0.0f : track.keys().back().time;
}

}  // namespace

Parsed<std::shared_ptr<AnimationClip>> AnimationClip::Parse(std::string_view xml, std::string_view fileName) {
    const std::string source(fileName);
    const ClipReader reader(xml, fileName);
    pugi::xml_document doc;
    // load_buffer parses a copy, so xml stays unchanged for placing faults.
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed)
        return ParseError::At(xml, parsed.offset, source, std::string("not XML: ") + parsed.description());
    const pugi::xml_node root = doc.child("clip");
    if (!root) return ParseError{"the root element is not <clip>", source};
    auto clip = std::make_shared<AnimationClip>();
    // An unnamed "anims/eaterA/E1.xml" becomes "E1", the name Animator::Play compares with.
    clip->name = root.attribute("name").as_string(std::filesystem::path(fileName).stem().string().c_str());
    clip->loop = root.attribute("loop").as_bool(false);
    for (const pugi::xml_node& node : root.children()) {
        const std::string_view kind = node.name();
        // Text between elements is passed over, not reported as an unknown element.
        if (node.type() != pugi::node_element) continue;
        Parsed<void> read = kind == "key" ? reader.Key(node, *clip)
                            : kind == "event"
                                ? reader.Event(node, *clip)
                                : reader.Fault(node, "unknown element <" + std::string(kind) + ">");
        if (!read) return read.error();
    }
    // Animator walks the events with one index and stops at the first that is later than the
    // playhead, so they must be in order. The stable sort keeps events of equal time in file
    // order.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });

    float last = std::max({LastTime(clip->sprites), LastTime(clip->positions), LastTime(clip->rotations),
                           LastTime(clip->scales), LastTime(clip->colors)});
    if (!clip->events.empty()) last = std::max(last, clip->events.back().time);
    // Written as !(length > 0), the test refuses NaN too, which length <= 0 would let through.
    if (const pugi::xml_attribute length = root.attribute("length")) {
        // A zero or tiny length would make a looping clip wrap without end.
        if (!detail::ParseFloats(length.value(), &clip->length, 1) || !(clip->length > 0.0f))
            return reader.Fault(root,
                                "length " + Quote(length.value()) + " is not a positive number of seconds");
    } else {
        // May be 0, as for a clip whose only key is at 0; Animator ends such a clip on its first
        // advance, even if it loops.
        clip->length = last;
    }
    // The playhead stops or wraps at the length, so with a length of 0.5 an event at 0.8 would not
    // be reached; it moves to 0.5. The order is kept.
    for (AnimationEvent& e : clip->events) e.time = std::min(e.time, clip->length);
    return clip;
}

namespace {

// The flag exists only so that its initialiser runs and registers the loader.
[[maybe_unused]] const bool kClipLoader = [] {
    Resources::RegisterLoader(
        typeid(AnimationClip),
        {{".xml"}, [](const std::string& file, std::string bytes) -> Parsed<std::shared_ptr<Asset>> {
             return AnimationClip::Parse(bytes, file);
         }});
    return true;
}();

}  // namespace
}  // namespace engine
