#pragma once
#include <string>
#include <vector>

#include "platform/bridge/PlatformBridge.h"

namespace bridge {

// The part of the phone's class library that sharing uses, modelled on the game's side:
// intents with their action, type and extras, choosers, URIs, Base64, bitmaps, the content
// resolver and the current activity. Every call is kept in order as text. What a platform
// does with a finished request (start an activity, store an image) is left to subclasses.
class ObjectModelBridge : public PlatformBridge {
  public:
    ObjectModelBridge();

    ObjectRef New(const std::string& className, const Args& args) override;
    Value CallStatic(const std::string& className, const std::string& method, const Args& args) override;
    Value Call(const ObjectRef& target, const std::string& method, const Args& args) override;
    Value GetStatic(const std::string& className, const std::string& field) override;

    // Every call so far: `new android.content.Intent()`, `android.content.Intent#1.setType("image/*")`,
    // `android.net.Uri.parse("file:///x.png")`, `get android.content.Intent.ACTION_SEND`.
    const std::vector<std::string>& calls() const { return calls_; }

    // The intent a chooser wraps, and an intent's extra by key (null when absent).
    static ObjectRef ChooserIntent(const ObjectRef& chooser);
    static Value Extra(const ObjectRef& intent, const std::string& key);

  protected:
    // The activity was asked to show `chooser` (a chooser around an intent).
    virtual void StartActivity(const ObjectRef& chooser) = 0;
    // The media store was asked to keep a picture (PNG bytes); returns its URI text.
    virtual std::string InsertImage(const ByteArray& png, const std::string& title) = 0;

    ObjectRef Make(const std::string& className);

  private:
    void Record(std::string line);

    int nextId_ = 1;
    std::vector<std::string> calls_;
    ObjectRef activity_;
};

}  // namespace bridge
