/*
 * Runs each share as a coroutine: prepare the content, build a send intent through the bridge,
 * open the chooser, then wait for focus to return before reporting success. Awake must have read
 * the API level before a screenshot is requested, since it selects the route. The text is held in
 * a member and read when the intent is built, not when the share is requested. In the editor the
 * routes skip the chooser but still finish, so callers get their callback there too.
 */
#include "platform/share/NativeShareAndroid.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/core/Debug.h"
#include "engine/core/Services.h"
#include "engine/net/Download.h"
#include "engine/platform/Application.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "platform/bridge/Base64.h"
#include "platform/bridge/PlatformBridge.h"

using bridge::PlatformBridge;
using bridge::Value;

ENGINE_REGISTER_COMPONENT(NativeShareAndroid)

std::optional<std::string>& NativeShareAndroid::default_sharetext() {
    return engine::Services::ValueOf<NativeShareAndroid, std::optional<std::string>>();
}

namespace {
const std::string kIntent = "android.content.Intent";

// True for an empty string as well, so a screenshot share with empty text falls back to the
// default.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

std::string DataFile(const char* name) {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / name).string();
}
}  // namespace

void NativeShareAndroid::Describe(engine::TypeBuilder<NativeShareAndroid>& /*type*/) {}

// Splits the upper-cased text at "API-" and reads the second piece. "Android OS 7.0 / API-24 (X)"
// gives "ANDROID OS 7.0 / " and "24 (X)", whose first two characters read as 24. Empty pieces are
// dropped, so some text must stand before the marker.
int NativeShareAndroid::ApiLevelOf(const std::string& description) {
    std::string upper = description;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    std::vector<std::string> pieces;
    const std::string marker = "API-";
    for (size_t from = 0;;) {
        const size_t at = upper.find(marker, from);
        const std::string piece = upper.substr(from, at == std::string::npos ? std::string::npos : at - from);
        if (!piece.empty()) pieces.push_back(piece);
        if (at == std::string::npos) break;
        from = at + marker.size();
    }
    if (pieces.size() < 2 || pieces[1].size() < 2) return 0;
    // Two characters are taken and spaces trimmed, so "9 (X)" yields "9 " and then 9. The view
    // points into pieces, which must outlive it.
    std::string_view digits = std::string_view(pieces[1]).substr(0, 2);
    while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
    int level = 0;
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // Digits only: "API--4" is no level (found by fuzzing).
    const bool whole = r.ec == std::errc() && r.ptr == digits.data() + digits.size() && !digits.empty();
    return whole && level >= 0 ? level : 0;
}

// A system description that names no level gives 0, which selects the file route.
void NativeShareAndroid::Awake() { aos_api = ApiLevelOf(engine::Application::operatingSystem()); }

void NativeShareAndroid::OnApplicationFocus(bool hasFocus) { isFocus = hasFocus; }

void NativeShareAndroid::_ShareDefault() { ShareScreenshot(std::nullopt); }

void NativeShareAndroid::_ShareText(std::optional<std::string> text) {
    if (!text) {
        EnsureDefaultText();
        text = default_sharetext();
    }
    sharetext = std::move(text);
    StartCoroutine(IShareText());
}

void NativeShareAndroid::ShareScreenshot(std::optional<std::string> text) {
    if (!text || IsBlank(*text)) {
        EnsureDefaultText();
        text = default_sharetext();
    }
    sharetext = std::move(text);
    // One screenshot share at a time: a request made while a share is running starts no second
    // coroutine.
    if (isProcessing) return;
    StartCoroutine(aos_api > 23 ? TakeScreenshotAndroid2() : TakeScreenshotAndroid1());
}

// An unset text becomes a null extra, from which the desktop bridge copies nothing to the
// clipboard.
Value NativeShareAndroid::ShareTextValue() const { return sharetext ? Value(*sharetext) : Value(); }

Value NativeShareAndroid::currentActivity() {
    return PlatformBridge::Current().GetStatic(bridge::kPlayerClass, "currentActivity");
}

bridge::ObjectRef NativeShareAndroid::NewSendIntent() {
    PlatformBridge& b = PlatformBridge::Current();
    bridge::ObjectRef intent = b.New(kIntent, {});
    b.Call(intent, "setAction", {b.GetStatic(kIntent, "ACTION_SEND")});
    return intent;
}

void NativeShareAndroid::StartChooser(const bridge::ObjectRef& intent, const std::string& title) {
    PlatformBridge& b = PlatformBridge::Current();
    const Value chooser = b.CallStatic(kIntent, "createChooser", {intent, title});
    b.Call(bridge::AsObject(currentActivity()), "startActivity", {chooser});
}

void NativeShareAndroid::Finish() {
    // Cleared before the callback runs, so a handler may start another screenshot share straight
    // away.
    isProcessing = false;
    if (onShareSuccess) onShareSuccess("");
}

engine::Routine NativeShareAndroid::IShareText() {
    isProcessing = true;
    if (!engine::Application::isEditor()) {
        PlatformBridge& b = PlatformBridge::Current();
        const bridge::ObjectRef intent = NewSendIntent();
        b.Call(intent, "putExtra", {b.GetStatic(kIntent, "EXTRA_TEXT"), ShareTextValue()});
        b.Call(intent, "setType", {std::string("text/plain")});
        StartChooser(intent, "Share To");
        // The focus flag can still be true just after the chooser is requested. Without this pause
        // the wait below could pass at once and report success before the player has chosen
        // anything.
        co_await engine::WaitForSecondsRealtime(1.0f);
        co_await engine::WaitUntil([this] { return isFocus; });
    }
    Finish();
}

engine::Routine NativeShareAndroid::TakeScreenshotAndroid1() {
    isProcessing = true;
    // Waits until the frame is finished, so that the picture shows it complete.
    co_await engine::EndOfFrame();
    const std::string path = DataFile("screenshot.png");
    engine::ScreenCapture::CaptureScreenshot(path, 2);
    // The intent carries only a path, and the desktop bridge copies that file as soon as the
    // chooser starts, so the picture has to be on disk before then.
    co_await engine::WaitForSecondsRealtime(0.3f);
    if (!engine::Application::isEditor()) {
        PlatformBridge& b = PlatformBridge::Current();
        const bridge::ObjectRef intent = NewSendIntent();
        const Value uri = b.CallStatic("android.net.Uri", "parse", {"file://" + path});
        b.Call(intent, "setType", {std::string("image/*")});
        b.Call(intent, "putExtra", {b.GetStatic(kIntent, "EXTRA_STREAM"), uri});
        b.Call(intent, "putExtra", {b.GetStatic(kIntent, "EXTRA_TEXT"), ShareTextValue()});
        StartChooser(intent, "Share To");
        co_await engine::WaitForSecondsRealtime(1.0f);
        co_await engine::WaitUntil([this] { return isFocus; });
    }
    Finish();
}

engine::Routine NativeShareAndroid::TakeScreenshotAndroid2() {
    isProcessing = true;
    co_await engine::EndOfFrame();
    const glm::ivec2 screen = engine::ScreenSize();
    auto shot = std::make_shared<engine::Texture2D>(screen.x, screen.y);
    shot->ReadPixels(0, 0, screen.x, screen.y, 0, 0);
    shot->Apply();
    const std::string path = DataFile("shareAndroid001.png");
    shot->SaveToPNG(path);
    if (engine::Application::isEditor()) {
        engine::DestroyTexture(shot);
        Finish();
        co_return;
    }
    // Only the loaded texture's path is used, as the picture's title; the shared bytes come from
    // shot. If nothing loads, the fixed title takes its place.
    auto download = engine::Download::Start("file://" + path);
    co_await engine::WaitDone(download);
    const std::shared_ptr<engine::Texture2D> loaded = download->texture();
    const std::string title = loaded && !loaded->path.empty() ? loaded->path : "shareAndroid001";

    // Fetched after the waits, so a bridge installed in the meantime is the one used.
    PlatformBridge& b = PlatformBridge::Current();
    const Value bytes =
        b.CallStatic("android.util.Base64", "decode", {bridge::Base64Encode(shot->EncodeToPNG()), 0LL});
    const auto* array = std::get_if<bridge::ByteArray>(&bytes);
    // A failed decode gives length 0 and a null array. The null then passes through the bitmap and
    // the insert to a URI without text, and the chooser still opens with the share text alone.
    const long long length = array ? static_cast<long long>(array->size()) : 0;
    const Value bitmap = b.CallStatic("android.graphics.BitmapFactory", "decodeByteArray", {bytes, 0LL, length});
    const Value resolver = b.Call(bridge::AsObject(currentActivity()), "getContentResolver", {});
    const Value uriText = b.CallStatic("android.provider.MediaStore$Images$Media", "insertImage",
                                       {resolver, bitmap, title, std::string()});
    const Value uri = b.CallStatic("android.net.Uri", "parse", {uriText});
    bridge::ObjectRef intent = b.New(kIntent, {});
    // These literals equal the constants that GetStatic returns, so the bridge's readers find the
    // extras under the same keys. Here, though, no "get" lines are recorded, which matters to
    // tests that compare the call list.
    b.Call(intent, "setAction", {std::string("android.intent.action.SEND")});
    b.Call(intent, "setType", {std::string("image/*")});
    b.Call(intent, "putExtra", {std::string("android.intent.extra.STREAM"), uri});
    b.Call(intent, "putExtra", {std::string("android.intent.extra.TEXT"), ShareTextValue()});
    StartChooser(intent, "Share to");
    // Real time: a share started from the paused game (time scale 0) must still end.
    co_await engine::WaitForSecondsRealtime(1.0f);
    co_await engine::WaitUntil([this] { return isFocus; });

    download.reset();
    // The editor branch above destroys the texture too; a new early exit would have to do the
    // same.
    engine::DestroyTexture(shot);
    Finish();
}
