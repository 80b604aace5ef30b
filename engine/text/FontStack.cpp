/*
 * Chooses a font file for each family at construction, then opens sizes and weights on demand and
 * keeps them until destruction. FontFor goes from the character to its script's family, tries the
 * other families if the glyph is missing, and ends at Primary. Fonts are opened in Open alone and
 * stored in open_; callers borrow the pointers and must not close them.
 */
#include "engine/text/FontStack.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "engine/core/Debug.h"
#include "engine/core/Services.h"

namespace engine {
namespace {

// Candidates per family, best first. Naskh is left out on purpose: it lacks the
// presentation-form glyphs that shaped Arabic text uses.
const std::vector<std::string> kCandidates[FontStack::FamilyCount] = {
    {"DejaVu Sans", "Noto Sans"},
    {"Noto Sans Arabic", "DejaVu Sans"},
    {"Noto Sans CJK SC", "Noto Sans CJK"},
};

// The file fontconfig has for exactly this family (no substitute), with its face index.
bool Match(const std::string& family, bool bold, std::string& file, int& index) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // Both substitutions must come before the match: the configuration's rules first, then
    // defaults for what is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    bool found = false;
    if (match) {
        FcChar8* matchedFamily = nullptr;
        FcChar8* matchedFile = nullptr;
        int matchedIndex = 0;
        // FcFontMatch returns the nearest font even when the family is not installed. Comparing
        // names rejects that: asking for "Noto Sans Arabic" and getting "DejaVu Sans" counts as
        // not found.
        if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &matchedFile) == FcResultMatch &&
            family == reinterpret_cast<const char*>(matchedFamily)) {
            FcPatternGetInteger(match, FC_INDEX, 0, &matchedIndex);
            // The string belongs to the match, so it is copied before the match is destroyed.
            file = reinterpret_cast<const char*>(matchedFile);
            index = matchedIndex;
            found = true;
        }
        FcPatternDestroy(match);
    }
    return found;
}

bool InRange(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

}  // namespace

FontStack& FontStack::Get() { return Services::Current().Get<FontStack>(); }

FontStack::FontStack() {
    // A failure is only logged; construction goes on, and the font files are still looked up.
    if (!TTF_WasInit() && TTF_Init() != 0)
        Debug::LogError(std::string("cannot start the font engine: ") + TTF_GetError());
    FcInit();
    for (int f = 0; f < FamilyCount; ++f) {
        for (const std::string& name : kCandidates[f]) {
            Face face;
            // A candidate counts only if its regular face is found, and the first that has one
            // ends the search.
            if (!Match(name, false, face.file, face.index)) continue;
            // An empty boldFile tells Open to thicken the regular face instead.
            if (!Match(name, true, face.boldFile, face.boldIndex)) face.boldFile.clear();
            faces_[f] = face;
            break;
        }
        if (faces_[f].file.empty())
            Debug::LogWarning("no font found for " + kCandidates[f].front() +
                              "; its characters draw as boxes");
    }
}

FontStack::~FontStack() {
    // Pointers handed out by FontFor and Primary end here too.
    for (auto& [key, font] : open_) TTF_CloseFont(font);
}

FontStack::Family FontStack::ScriptOf(char32_t c) {
    if (InRange(c, 0x0600, 0x06FF) || InRange(c, 0x0750, 0x077F) || InRange(c, 0x08A0, 0x08FF) ||
        InRange(c, 0xFB50, 0xFDFF) || InRange(c, 0xFE70, 0xFEFF))
        return Arabic;
    // U+3042 falls in the first range and is Cjk, while U+1F600 lies below 0x20000 and is Latin.
    // That only sets which family FontFor tries first.
    if (InRange(c, 0x2E80, 0x9FFF) || InRange(c, 0xAC00, 0xD7AF) || InRange(c, 0xF900, 0xFAFF) ||
        InRange(c, 0xFF00, 0xFFEF) || c >= 0x20000)
        return Cjk;
    return Latin;
}

TTF_Font* FontStack::Open(Family family, int pixelSize, bool bold) {
    const Face& face = faces_[family];
    if (face.file.empty() || pixelSize <= 0) return nullptr;
    const bool realBold = bold && !face.boldFile.empty();
    // The size fills the low 32 bits, bold is bit 32 and the family starts at bit 40: Arabic,
    // bold, 24 gives 0x10100000018. The size is above zero here, so its cast loses nothing.
    const std::uint64_t key = (static_cast<std::uint64_t>(family) << 40) |
                              (static_cast<std::uint64_t>(bold) << 32) |
                              static_cast<std::uint32_t>(pixelSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(realBold ? face.boldFile.c_str() : face.file.c_str(), pixelSize,
                                       realBold ? face.boldIndex : face.index);
    // A failed open is not stored, so the next request for it tries again.
    if (!font) {
        Debug::LogError("cannot open the font " + face.file + ": " + TTF_GetError());
        return nullptr;
    }
    // The style stays on the font object. The key holds bold as requested, so this object is never
    // the one returned for regular text.
    if (bold && !realBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    open_[key] = font;
    return font;
}

TTF_Font* FontStack::FontFor(char32_t codepoint, int pixelSize, bool bold) {
    const Family preferred = ScriptOf(codepoint);
    if (TTF_Font* f = Open(preferred, pixelSize, bold); f && TTF_GlyphIsProvided32(f, codepoint)) return f;
    for (int family = 0; family < FamilyCount; ++family) {
        if (family == preferred) continue;
        TTF_Font* f = Open(static_cast<Family>(family), pixelSize, bold);
        if (f && TTF_GlyphIsProvided32(f, codepoint)) return f;
    }
    // This can still be null, when the Latin family has no file or does not open.
    return Primary(pixelSize, bold);
}

bool FontStack::HasGlyph(char32_t codepoint) {
    for (int family = 0; family < FamilyCount; ++family) {
        // The size only serves to open the font, since the question is whether the face has the
        // glyph. The fonts opened here stay in open_.
        TTF_Font* f = Open(static_cast<Family>(family), 32, false);
        if (f && TTF_GlyphIsProvided32(f, codepoint)) return true;
    }
    return false;
}

}  // namespace engine
