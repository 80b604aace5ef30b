/*
 * Imitates a small set of platform classes by matching class and method names against strings and
 * keeping each object's data in its state map. Calls are recorded before they are dispatched, so
 * even unknown or failing ones appear in the list. A share builds an intent through Call, wraps it
 * with createChooser, and passes it to startActivity, where the subclass takes over and reads it
 * back through ChooserIntent and Extra. Anything unsupported logs a warning and yields null, and
 * later calls accept that null as an argument.
 */
#include "platform/bridge/ObjectModelBridge.h"

#include <map>

#include "engine/core/Debug.h"
#include "engine/core/Quote.h"
#include "platform/bridge/Base64.h"

namespace bridge {

namespace {

const std::string kIntent = "android.content.Intent";

std::string Join(const Args& args) {
    std::string out;
    for (size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + Describe(args[i]);
    return out;
}

const Value* Arg(const Args& args, size_t index) { return index < args.size() ? &args[index] : nullptr; }

}  // namespace

// Tests the alternatives one by one, leaving only the byte array for the last line, so a new
// alternative in Value needs its own branch before it. A null object reference reads "null", just
// like an empty value.
std::string Describe(const Value& v) {
    if (std::holds_alternative<std::monostate>(v)) return "null";
    if (const long long* n = std::get_if<long long>(&v)) return std::to_string(*n);
    if (const std::string* s = std::get_if<std::string>(&v)) return engine::Quote(*s);  // one call, one log line
    if (const ObjectRef* o = std::get_if<ObjectRef>(&v))
        return *o ? (*o)->className + "#" + std::to_string((*o)->id) : "null";
    return "byte[" + std::to_string(std::get<ByteArray>(v).size()) + "]";
}

// Make draws on nextId_, which is declared before activity_ and is therefore already initialised
// here. The activity takes id 1 without being recorded, and the first object a caller creates gets
// id 2.
ObjectModelBridge::ObjectModelBridge() : activity_(Make("android.app.Activity")) {}

ObjectRef ObjectModelBridge::Make(const std::string& className) {
    auto object = std::make_shared<BridgeObject>();
    object->className = className;
    object->id = nextId_++;
    return object;
}

void ObjectModelBridge::Record(std::string line) {
    // Logged first, because the next step moves the text away.
    engine::Debug::Log("bridge: " + line);
    calls_.push_back(std::move(line));
}

ObjectRef ObjectModelBridge::New(const std::string& className, const Args& args) {
    ObjectRef object = Make(className);
    Record("new " + className + "(" + Join(args) + ")");
    return object;
}

Value ObjectModelBridge::GetStatic(const std::string& className, const std::string& field) {
    Record("get " + className + "." + field);
    static const std::map<std::string, std::string> intentConstants = {
        {"ACTION_SEND", "android.intent.action.SEND"},
        {"EXTRA_TEXT", "android.intent.extra.TEXT"},
        {"EXTRA_STREAM", "android.intent.extra.STREAM"},
    };
    // The same activity object is returned each time, which Call relies on when it compares its
    // target with activity_.
    if (className == kPlayerClass && field == "currentActivity") return activity_;
    if (className == kIntent)
        if (auto it = intentConstants.find(field); it != intentConstants.end()) return it->second;
    engine::Debug::LogWarning("bridge: no static field " + className + "." + field);
    return {};
}

Value ObjectModelBridge::CallStatic(const std::string& className, const std::string& method, const Args& args) {
    Record(className + "." + method + "(" + Join(args) + ")");
    if (className == kIntent && method == "createChooser") {
        ObjectRef chooser = Make(kIntent);
        // The chooser is itself an Intent object, and this key is what marks it as a wrapper. Its
        // extras stay on the wrapped intent, so readers must go through ChooserIntent before
        // asking for them.
        chooser->state["chooserOf"] = Arg(args, 0) ? *Arg(args, 0) : Value{};
        chooser->state["title"] = Arg(args, 1) ? *Arg(args, 1) : Value{};
        return chooser;
    }
    if (className == "android.net.Uri" && method == "parse") {
        ObjectRef uri = Make(className);
        uri->state["text"] = Arg(args, 0) ? *Arg(args, 0) : Value{};
        return uri;
    }
    if (className == "android.util.Base64" && method == "decode") {
        const std::string* text = Arg(args, 0) ? AsText(*Arg(args, 0)) : nullptr;
        if (!text) {
            engine::Debug::LogWarning("bridge: Base64.decode got no text");
            return {};
        }
        engine::Parsed<ByteArray> bytes = Base64Decode(*text);
        if (bytes) return std::move(bytes).value();
        engine::LogParseError(bytes.error(), "bridge: Base64.decode: ", {}, engine::Debug::Level::Warning);
        return {};
    }
    if (className == "android.graphics.BitmapFactory" && method == "decodeByteArray") {
        const ByteArray* bytes = Arg(args, 0) ? std::get_if<ByteArray>(Arg(args, 0)) : nullptr;
        // Null bytes are what a failed Base64.decode returns, and that call has already logged the
        // reason, so this one stays quiet.
        if (!bytes) return {};
        const long long offset = Arg(args, 1) ? AsNumber(*Arg(args, 1)) : 0;
        const long long length = Arg(args, 2) ? AsNumber(*Arg(args, 2)) : 0;
        if (offset < 0 || length < 0 || offset + length > static_cast<long long>(bytes->size())) {
            engine::Debug::LogWarning("bridge: decodeByteArray range lies outside the array");
            return {};
        }
        ObjectRef bitmap = Make("android.graphics.Bitmap");
        // The bitmap gets its own copy of the slice, still in encoded form: no pixels are decoded.
        // With offset 0 and the full length this is the whole PNG.
        bitmap->state["bytes"] = ByteArray(bytes->begin() + offset, bytes->begin() + offset + length);
        return bitmap;
    }
    if (className == "android.provider.MediaStore$Images$Media" && method == "insertImage") {
        ObjectRef bitmap = Arg(args, 1) ? AsObject(*Arg(args, 1)) : nullptr;
        const std::string* title = Arg(args, 2) ? AsText(*Arg(args, 2)) : nullptr;
        // Points into the bitmap's state, which the local reference keeps alive through the
        // InsertImage call. The lookup adds a null entry when "bytes" is absent, and that counts
        // as no picture.
        const ByteArray* png = bitmap ? std::get_if<ByteArray>(&bitmap->state["bytes"]) : nullptr;
        if (!png) {
            engine::Debug::LogWarning("bridge: insertImage without a bitmap");
            return {};
        }
        return InsertImage(*png, title ? *title : std::string());
    }
    engine::Debug::LogWarning("bridge: no static method " + className + "." + method);
    return {};
}

Value ObjectModelBridge::Call(const ObjectRef& target, const std::string& method, const Args& args) {
    Record(Describe(target) + "." + method + "(" + Join(args) + ")");
    if (!target) {
        engine::Debug::LogWarning("bridge: " + method + " called on null");
        return {};
    }
    const Value* first = Arg(args, 0);
    if (target->className == kIntent) {
        // The comma operator stores the value and then returns the target, as Android's setters
        // return the intent itself. A call without its argument matches none of these branches and
        // ends at the warning below.
        if (method == "setAction" && first) return target->state["action"] = *first, target;
        if (method == "setType" && first) return target->state["type"] = *first, target;
        if (method == "putExtra" && first && AsText(*first) && Arg(args, 1))
            return target->state["extra:" + *AsText(*first)] = *Arg(args, 1), target;
    }
    if (target == activity_) {
        if (method == "getContentResolver") return Make("android.content.ContentResolver");
        if (method == "startActivity") {
            // A null or non-object argument starts nothing, so subclasses can count on a non-null
            // chooser.
            if (ObjectRef chooser = first ? AsObject(*first) : nullptr) StartActivity(chooser);
            return {};
        }
    }
    engine::Debug::LogWarning("bridge: no method " + target->className + "." + method);
    return {};
}

ObjectRef ObjectModelBridge::ChooserIntent(const ObjectRef& chooser) {
    if (!chooser) return nullptr;
    auto it = chooser->state.find("chooserOf");
    // An intent started without a chooser has no "chooserOf" entry and is returned as it is. A
    // chooser made around something other than an object gives null, which Extra accepts.
    return it == chooser->state.end() ? chooser : AsObject(it->second);
}

Value ObjectModelBridge::Extra(const ObjectRef& intent, const std::string& key) {
    if (!intent) return {};
    auto it = intent->state.find("extra:" + key);
    return it == intent->state.end() ? Value{} : it->second;
}

}  // namespace bridge
