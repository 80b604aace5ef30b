#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/platform/Application.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Resources.h"
#include "localization/ScheduleItemBase.h"

class LocalizedBase;
class LocalizedImage;

// The language manager: picks the language from the system language on first use, reads that
// language's file into a table of texts (Arabic shaped for display as it is read), loads the
// file's images in the background and pushes texts and images into the localized components
// registered under each language id. A missing or damaged file never leaves a label blank:
// a lookup without an entry gives back the id.
class Localization : public ScheduleItemBase {
  public:
    enum class LanguageType : int { English = 0, Chinese = 1, Arabic = 2 };

    static Localization& Instance();
    static bool HasInstance();
    // Drops the manager so that the next Instance() chooses and reads again (tests).
    static void ResetInstance();

    LanguageType Language() const { return _language; }
    // A different language re-reads the texts and hands them to the enabled text components.
    void SetLanguage(LanguageType value);

    void Init();
    void ReadConfigFile(LanguageType lan);

    void Register(const std::string& LanId, LocalizedBase* localtext);
    void Register(const std::string& LanId, LocalizedImage* localImage);
    // Drops every registration (text and image) under the id, not only the caller's.
    void UnRegister(const std::string& LanId);

    std::string GetText(const std::string& LanId) const;
    std::string GetSrcText(const std::string& LanId) const;
    std::shared_ptr<engine::Sprite> GetImage(const std::string& LanId) const;

    // Shapes any text for display when the language is Arabic; otherwise returns it as is.
    static std::string LocalizedText(const std::string& text);
    // A text built at run time: the id's source text with `value` in place of "{0}" (or after
    // it when it has none), shaped as a whole so that Arabic words and digits read in order.
    // The result is kept per id until the next call for that id: a label refreshed with the same
    // value costs no shaping and no allocation.
    static const std::string& Format(const std::string& LanId, std::string_view value);

    static const char* NameOf(LanguageType lan);
    // The language a system language selects: Arabic, any Chinese, else English.
    static LanguageType ChooseLanguage(engine::SystemLanguage system);

    void Update(float dt) override;

  private:
    template <class T>
    using Registrations = std::map<std::string, std::vector<engine::Ref<T>>, std::less<>>;

    LanguageType _language = LanguageType::English;
    std::map<LanguageType, std::string> lanConfFiles;
    Registrations<LocalizedBase> registerTextMap;
    std::map<std::string, std::pair<std::string, std::string>, std::less<>> textMap;  // source, display
    Registrations<LocalizedImage> registerImageMap;
    std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> imageMap;
    // Image loads not yet seen finished, in the order they started.
    std::vector<std::pair<std::shared_ptr<engine::ResourceRequest>, std::string>> resRequestMap;

    struct Formatted {
        std::string source, display;
    };
    std::map<std::string, Formatted, std::less<>> formatted;
    std::string formatScratch;

    bool initialised_ = false;
};
