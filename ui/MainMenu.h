#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeInfo.h"

// The start-up scene's controller: waits until the device is online (showing PanelConnexion
// while it is not), reads four values out of the remote text at `link`, and loads the next
// scene. It survives scene loads so that its two links stay at hand for rate, more and the
// floating link button.
class MainMenu : public engine::Component {
    ENGINE_COMPONENT(MainMenu)
  public:
    // The live controller; reads null when there is none (the scene started elsewhere).
    static engine::Ref<MainMenu>& Instance();
    // An address given on the command line; wins over the settings file and the scene.
    static std::string& linkOverride();
    // Bytes of the remote text that are read; the rest is ignored.
    static constexpr size_t kRemoteTextCap = 64 * 1024;

    engine::Ref<engine::GameObject> PanelConnexion;
    std::string link;
    std::string banner;
    std::string interstitial;
    std::string moreApp;
    std::string rateUs;

    void Start() override;

    void checkInternetConnexion();
    static std::string getBetween(const std::string& strSource, const std::string& strStart,
                                  const std::string& strEnd);

    void play();
    void rate();
    void more();

    // Opens a link cut from the remote text if it is a web link (or the store's own on a
    // phone); anything else is logged and refused.
    static void OpenRemoteLink(const std::string& url);

  private:
    engine::Routine LoadUrl(std::string url);
    // The command line's address, else the settings file's, else the scene's.
    std::string RemoteTextAddress() const;
};
