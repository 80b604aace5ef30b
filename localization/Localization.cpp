/*
 * Carries texts and images from a language's file to the components that show them. ReadConfigFile
 * fills the text table at once but only starts the image loads, and Update moves finished ones
 * into the image table. A component can come before or after its content: Register hands over what
 * is already known, while SetLanguage and Update push what arrives later. Instance is the way in,
 * since it runs Init on first use.
 */
#include "localization/Localization.h"

#include <typeinfo>

#include "engine/core/Debug.h"
#include "engine/core/Services.h"
#include "engine/text/ArabicShaper.h"
#include "localization/LanguageFile.h"
#include "localization/LocalizedBase.h"
#include "localization/LocalizedImage.h"

namespace {

// Compares by pointer, so a component is held at most once per id. The callers compare the list's
// size before and after to learn whether it was added.
template <class T>
void AddOnce(std::vector<engine::Ref<T>>& list, T* component) {
    for (const auto& held : list)
        if (held.get() == component) return;
    list.emplace_back(component);
}

// Diacritics shown, Western digits.
constexpr engine::ArabicShaper::Options kDisplay{.showDiacritics = true, .hinduDigits = false};

std::string ShapeForDisplay(const std::string& text) { return engine::ArabicShaper::Shape(text, kDisplay); }

}  // namespace

Localization& Localization::Instance() {
    Localization& l = engine::Services::Current().Get<Localization>();
    if (!l.initialised_) {
        // Stored before Init, which reaches the manager through Instance itself.
        l.initialised_ = true;
        l.Init();
    }
    return l;
}

bool Localization::HasInstance() { return engine::Services::Current().Find<Localization>() != nullptr; }

void Localization::ResetInstance() { engine::Services::Current().Drop<Localization>(); }

const char* Localization::NameOf(LanguageType lan) {
    switch (lan) {
        case LanguageType::English:
            return "English";
        case LanguageType::Chinese:
            return "Chinese";
        case LanguageType::Arabic:
            return "Arabic";
    }
    // Reached only by a value outside the enum, such as a cast integer; ReadConfigFile then logs
    // the number instead of a name.
    return nullptr;
}

Localization::LanguageType Localization::ChooseLanguage(engine::SystemLanguage system) {
    using engine::SystemLanguage;
    if (system == SystemLanguage::Arabic) return LanguageType::Arabic;
    // Phones and desktops report Simplified or Traditional far more often than plain Chinese.
    if (system == SystemLanguage::Chinese || system == SystemLanguage::ChineseSimplified ||
        system == SystemLanguage::ChineseTraditional)
        return LanguageType::Chinese;
    return LanguageType::English;
}

void Localization::Init() {
    _language = ChooseLanguage(engine::Application::systemLanguage());
    // The paths must be in place before ReadConfigFile, which looks the language up in this table.
    lanConfFiles[LanguageType::English] = "localization/english";
    lanConfFiles[LanguageType::Chinese] = "localization/chinese";
    lanConfFiles[LanguageType::Arabic] = "localization/arabic";
    ReadConfigFile(_language);
}

void Localization::ReadConfigFile(LanguageType lan) {
    auto path = lanConfFiles.find(lan);
    if (path == lanConfFiles.end()) {
        const char* name = NameOf(lan);
        engine::Debug::LogError(std::string("Not Find Language File With:") +
                                (name ? name : std::to_string(static_cast<int>(lan))));
        return;
    }
    auto asset = engine::Resources::Load<engine::TextAsset>(path->second);
    if (!asset) {
        engine::Debug::LogError("Localization: no language file \"" + path->second +
                                "\"; labels show their language ids");
        return;
    }
    // The file name serves only the error messages; the resource path stands in when no file is
    // found.
    std::string fileName = engine::Resources::FindFile(path->second, typeid(engine::TextAsset));
    if (fileName.empty()) fileName = path->second;
    const LanguageFile file = LanguageFile::Parse(asset->text, fileName);
    // The entries hold their own copies of the strings, so the asset is not needed past the parse.
    engine::Resources::Release(path->second);
    if (!file.opened) {
        engine::Debug::LogError("Localization: " + file.error + "; the texts read before stay");
        return;
    }
    // The old texts are dropped only after the new file has opened; each failure above returns
    // with the table untouched. The image table is not cleared, so an earlier image stays
    // available until a finished load replaces it.
    textMap.clear();
    for (const LanguageFile::Entry& e : file.entries) {
        if (!e.text.empty())
            textMap[e.id] = {e.text, lan == LanguageType::Arabic ? ShapeForDisplay(e.text) : e.text};
        // One entry may give both a text and an image. The id travels with the request so that
        // Update knows where the sprite belongs.
        if (!e.image.empty())
            resRequestMap.emplace_back(engine::Resources::LoadAsync<engine::Sprite>(e.image), e.id);
    }
    if (!file.error.empty()) engine::Debug::LogError("Localization: " + file.error);
}

void Localization::SetLanguage(LanguageType value) {
    if (value == _language) return;
    // Set before any text is pushed, because LocalizedTextUI asks for the current language inside
    // SetText to choose its alignment.
    _language = value;
    // Format reuses a display text while its source is unchanged. A source that is the same in two
    // languages would otherwise keep the form made for the former one.
    formatted.clear();
    ReadConfigFile(value);
    for (const auto& [id, list] : registerTextMap) {
        const std::string text = GetText(id);
        // Walks a copy, so a SetText that registers another component under this id cannot
        // invalidate the loop. Disabled components are passed over; they fetch their text in
        // OnEnable.
        for (const auto& component : std::vector(list))
            if (component && component->isActiveAndEnabled()) component->SetText(text);
    }
}

void Localization::Register(const std::string& LanId, LocalizedBase* localtext) {
    auto& list = registerTextMap[LanId];
    const size_t before = list.size();
    AddOnce(list, localtext);
    // An unchanged size means the component was already registered, so nothing is pushed a second
    // time.
    if (list.size() == before) return;
    if (auto it = textMap.find(LanId); it != textMap.end()) localtext->SetText(it->second.second);
}

void Localization::Register(const std::string& LanId, LocalizedImage* localImage) {
    auto& list = registerImageMap[LanId];
    const size_t before = list.size();
    AddOnce(list, localImage);
    if (list.size() == before) return;
    // An image that is still loading is not in the table yet; Update delivers it to this
    // registration when it is done.
    if (auto it = imageMap.find(LanId); it != imageMap.end()) localImage->SetImage(it->second);
}

void Localization::UnRegister(const std::string& LanId) {
    // Only the registrations go. The loaded texts and images stay, so the id can be registered
    // again without a read.
    registerTextMap.erase(LanId);
    registerImageMap.erase(LanId);
}

std::string Localization::GetText(const std::string& LanId) const {
    auto it = textMap.find(LanId);
    return it != textMap.end() ? it->second.second : LanId;
}

std::string Localization::GetSrcText(const std::string& LanId) const {
    auto it = textMap.find(LanId);
    return it != textMap.end() ? it->second.first : LanId;
}

std::shared_ptr<engine::Sprite> Localization::GetImage(const std::string& LanId) const {
    auto it = imageMap.find(LanId);
    // Null covers both an unknown id and an image still loading; LocalizedImage ignores it and
    // keeps its picture.
    return it != imageMap.end() ? it->second : nullptr;
}

std::string Localization::LocalizedText(const std::string& text) {
    return Instance().Language() == LanguageType::Arabic ? ShapeForDisplay(text) : text;
}

// With the source "Score {0}" and the value "12" the text becomes "Score 12"; with the source
// "Score" it becomes "Score12". Only the first "{0}" is replaced. The returned reference points
// into a map node, so calls for other ids leave it valid, but SetLanguage clears the map and ends
// it.
const std::string& Localization::Format(const std::string& LanId, std::string_view value) {
    Localization& l = Instance();
    std::string& text = l.formatScratch;
    auto it = l.textMap.find(LanId);
    // Starts from the source form, since the display form may already be shaped and the whole text
    // is shaped below. Assigning into the shared scratch string reuses its capacity.
    text.assign(it != l.textMap.end() ? it->second.first : LanId);
    if (const size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, value);
    else
        text.append(value);
    auto cached = l.formatted.find(LanId);
    if (cached == l.formatted.end()) cached = l.formatted.emplace(LanId, Formatted{}).first;
    // An equal source means the kept display text still holds. The empty test makes a display that
    // was never filled get built.
    if (cached->second.source != text || cached->second.display.empty()) {
        cached->second.source = text;
        if (l.Language() == LanguageType::Arabic)
            engine::ArabicShaper::Shape(text, kDisplay, cached->second.display);
        else
            cached->second.display = text;
    }
    return cached->second.display;
}

void Localization::Update(float) {
    // Finished loads are first taken out of the queue and only then handed on. A SetImage that led
    // to new loads would otherwise grow the vector while erase_if walks it.
    std::vector<std::pair<std::string, std::shared_ptr<engine::Sprite>>> finished;
    std::erase_if(resRequestMap, [&finished](const auto& request) {
        if (!request.first->isDone()) return false;
        finished.emplace_back(request.second, request.first->template Get<engine::Sprite>());
        return true;
    });
    for (const auto& [id, sprite] : finished) {
        // Stored even when nobody is registered under the id, so that a later Register or GetImage
        // finds it.
        imageMap[id] = sprite;
        auto it = registerImageMap.find(id);
        if (it == registerImageMap.end()) continue;
        for (const auto& component : std::vector(it->second))
            if (component) component->SetImage(sprite);
    }
}
