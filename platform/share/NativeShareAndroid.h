#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"
#include "platform/bridge/BridgeValue.h"

// Sharing on the phone: builds the platform's "send" request through the bridge and hands it
// to the system chooser, for a text or a screenshot. Screenshots take the file route up to
// API level 23 and the media-store route after it.
class NativeShareAndroid : public engine::Component {
    ENGINE_COMPONENT(NativeShareAndroid)
  public:
    using OnShareSuccess = std::function<void(const std::string& platform)>;
    using OnShareCancel = std::function<void(const std::string& platform)>;

    OnShareSuccess onShareSuccess;
    OnShareCancel onShareCancel;  // the phone's routes never report a cancel

    // Shared by every instance of the Engine; unset until the default text is first needed.
    static std::optional<std::string>& default_sharetext();

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;

    int apiLevel() const { return aos_api; }
    bool processing() const { return isProcessing; }
    const std::optional<std::string>& shareText() const { return sharetext; }

    // The API level in an operating-system description ("... API-24 ..."); 0 when none reads.
    static int ApiLevelOf(const std::string& description);

  protected:
    void _ShareDefault();
    // A missing text shares the default one; an empty or blank text is shared as it is.
    void _ShareText(std::optional<std::string> text);
    void ShareScreenshot(std::optional<std::string> text);

    // Fills default_sharetext when it is unset; NativeShare knows how.
    virtual void EnsureDefaultText() {}

  private:
    engine::Routine IShareText();
    engine::Routine TakeScreenshotAndroid1();
    engine::Routine TakeScreenshotAndroid2();

    // A new intent whose action is the platform's "send" constant.
    static bridge::ObjectRef NewSendIntent();
    // Hands a chooser around `intent` to the current activity.
    void StartChooser(const bridge::ObjectRef& intent, const std::string& title);
    void Finish();
    bridge::Value ShareTextValue() const;
    static bridge::Value currentActivity();

    bool isProcessing = false;
    bool isFocus = false;
    int aos_api = 0;
    std::optional<std::string> sharetext;
};
