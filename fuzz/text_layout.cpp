// Texts from language files, the remote text and the player's data reach the text renderer as
// raw bytes. Whatever they are, decoding yields only scalar values, bad bytes as U+FFFD (and
// libutfcpp agrees on what was well formed); breaking into lines loses no character, invents
// none and ends; drawing them neither crashes nor hangs.
#include <utf8.h>

#include <algorithm>
#include <string>

#include "engine/text/TextRenderer.h"
#include "engine/text/Utf8.h"
#include "support/FuzzSetup.h"

namespace {

bool IsLineEnd(char32_t c) {
    return c == '\n' || c == '\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// What lines must keep: everything but the spaces at breaks and the line ends.
long Kept(const std::u32string& text) {
    return std::count_if(text.begin(), text.end(), [](char32_t c) { return c != ' ' && !IsLineEnd(c); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    const std::string bytes = fuzz::Text(data, size);
    const std::u32string decoded = engine::DecodeUtf8(bytes);
    fuzz::Require(std::none_of(decoded.begin(), decoded.end(),
                               [](char32_t c) { return c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF); }),
                  "decoding gives only scalar values");
    const std::string clean = engine::EncodeUtf8(decoded);
    fuzz::Require(utf8::is_valid(clean.begin(), clean.end()), "re-encoded text is well formed");
    fuzz::Require((clean == bytes) == utf8::is_valid(bytes.begin(), bytes.end()),
                  "only well-formed text comes back unchanged");
    fuzz::Require(engine::DecodeUtf8(clean) == decoded, "decoding the re-encoded text changes nothing");

    engine::TextStyle style;
    style.pixelSize = 14;
    for (int wrap : {0, 1, 37, 400}) {
        style.wrapWidth = wrap;
        long kept = 0;
        for (const engine::TextRenderer::Line& line : engine::TextRenderer::Lines(bytes, style)) {
            fuzz::Require(utf8::is_valid(line.text.begin(), line.text.end()), "a line is well formed");
            const std::u32string cps = engine::DecodeUtf8(line.text);
            fuzz::Require(std::none_of(cps.begin(), cps.end(), IsLineEnd), "no line holds a line end");
            kept += Kept(cps);
        }
        fuzz::Require(kept == Kept(decoded), "the lines hold every character but spaces at breaks");
    }
    style.wrapWidth = 200;
    (void)engine::TextRenderer::Render(bytes, style);
    return 0;
}
