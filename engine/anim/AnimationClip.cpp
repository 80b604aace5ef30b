#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <filesystem>
#include <pugixml.hpp>
#include <typeindex>

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Resources.h"

namespace engine {
namespace {

bool ReadTime(const pugi::xml_node& node, float& time, std::string& error) {
    const pugi::xml_attribute attr = node.attribute("time");
    if (!attr || !detail::ParseFloats(attr.value(), &time, 1) || time < 0.0f) {
        error = std::string("<") + node.name() + "> at offset " + std::to_string(node.offset_debug()) +
                " needs a time of 0 or more";
        return false;
    }
    return true;
}

bool ReadVec3(const pugi::xml_node& key, const char* name, AnimationTrack<glm::vec3>& track, float time,
              std::string& error) {
    const pugi::xml_attribute attr = key.attribute(name);
    if (!attr) return true;
    glm::vec3 v;
    if (!detail::ParseFloats(attr.value(), &v.x, 3)) {
        error = std::string("key at ") + std::to_string(time) + ": " + name + " needs three numbers";
        return false;
    }
    track.Add(time, v);
    return true;
}

bool ReadKey(const pugi::xml_node& key, AnimationClip& clip, std::string& error) {
    float time = 0.0f;
    if (!ReadTime(key, time, error)) return false;
    if (const pugi::xml_attribute sprite = key.attribute("sprite")) {
        // A missing sprite is logged by Resources; the other values of the key still count.
        if (auto s = Resources::Load<Sprite>(detail::Trim(sprite.value())))
            clip.sprites.Add(time, std::move(s));
    }
    if (const pugi::xml_attribute color = key.attribute("color")) {
        const auto c = Color::Parse(color.value());
        if (!c) {
            error = "key at " + std::to_string(time) + ": unreadable color \"" + color.value() + "\"";
            return false;
        }
        clip.colors.Add(time, *c);
    }
    return ReadVec3(key, "position", clip.positions, time, error) &&
           ReadVec3(key, "rotation", clip.rotations, time, error) &&
           ReadVec3(key, "scale", clip.scales, time, error);
}

bool ReadEvent(const pugi::xml_node& node, AnimationClip& clip, std::string& error) {
    AnimationEvent e;
    if (!ReadTime(node, e.time, error)) return false;
    e.function = node.attribute("function").value();
    if (e.function.empty()) {
        error = "event at " + std::to_string(e.time) + " names no function";
        return false;
    }
    if (const pugi::xml_attribute a = node.attribute("int"))
        e.arg = a.as_int();
    else if (const pugi::xml_attribute f = node.attribute("float"))
        e.arg = f.as_float();
    else if (const pugi::xml_attribute s = node.attribute("string"))
        e.arg = std::string(s.value());
    clip.events.push_back(std::move(e));
    return true;
}

template <class V>
float LastTime(const AnimationTrack<V>& track) {
    return track.empty() ? 0.0f : track.keys().back().time;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view xml, std::string_view fileName,
                                                    std::string& error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error = std::string("not XML: ") + parsed.description();
        return nullptr;
    }
    const pugi::xml_node root = doc.child("clip");
    if (!root) {
        error = "the root element is not <clip>";
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = root.attribute("name").as_string(std::filesystem::path(fileName).stem().string().c_str());
    clip->loop = root.attribute("loop").as_bool(false);
    for (const pugi::xml_node& node : root.children()) {
        const std::string_view kind = node.name();
        if (node.type() != pugi::node_element) continue;
        const bool ok = kind == "key"     ? ReadKey(node, *clip, error)
                        : kind == "event" ? ReadEvent(node, *clip, error)
                                          : (error = "unknown element <" + std::string(kind) + ">", false);
        if (!ok) return nullptr;
    }
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });

    float last = std::max({LastTime(clip->sprites), LastTime(clip->positions), LastTime(clip->rotations),
                           LastTime(clip->scales), LastTime(clip->colors)});
    if (!clip->events.empty()) last = std::max(last, clip->events.back().time);
    if (const pugi::xml_attribute length = root.attribute("length")) {
        // A zero or tiny length would make a looping clip wrap without end.
        if (!detail::ParseFloats(length.value(), &clip->length, 1) || !(clip->length > 0.0f)) {
            error = std::string("length \"") + length.value() + "\" is not a positive number of seconds";
            return nullptr;
        }
    } else {
        clip->length = last;
    }
    for (AnimationEvent& e : clip->events) e.time = std::min(e.time, clip->length);
    return clip;
}

namespace {

[[maybe_unused]] const bool kClipLoader = [] {
    Resources::RegisterLoader(typeid(AnimationClip),
                              {{".xml"}, [](const std::string& file, std::string bytes, std::string& error) {
                                   return std::shared_ptr<Asset>(AnimationClip::Parse(bytes, file, error));
                               }});
    return true;
}();

}  // namespace
}  // namespace engine
