#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "platform/share/NativeShareAndroid.h"

// What the game's controls call to share: a screenshot with the default text, or a text.
// Found in the scene or made on first use; raises OnShared when a share completes.
class NativeShare : public NativeShareAndroid {
    ENGINE_COMPONENT(NativeShare)
  public:
    using ShareEvent = std::function<void()>;
    ShareEvent OnShared;
    std::string IOS_shareDefaultText;

    static NativeShare* Instance();

    void Start() override;

    void ShareDefault();
    void ShareText(std::optional<std::string> text);

    // The default text as it would be built now: the short link for the package id, or the
    // store page for Simplified Chinese players.
    static std::string BuildDefaultText(const std::string& packageId, bool simplifiedChinese);

  protected:
    void EnsureDefaultText() override;

  private:
    void ShareTextByName(std::string text) { ShareText(std::move(text)); }

    static engine::Ref<NativeShare>& _instance();
};
