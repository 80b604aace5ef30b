#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The game's fonts, found through fontconfig: a Latin family, an Arabic one whose glyphs
// include the presentation forms (text is drawn as given, so Arabic arrives already turned into
// those forms by ArabicShaper), and a CJK one. Each character is drawn with the family meant
// for its script when that has the glyph, else with the first family that has it; a character
// no family has shows the Latin font's missing-glyph box.
class FontStack {
  public:
    enum Family { Latin, Arabic, Cjk, FamilyCount };

    static FontStack& Get();

    TTF_Font* FontFor(char32_t codepoint, int pixelSize, bool bold);
    TTF_Font* Primary(int pixelSize, bool bold) { return Open(Latin, pixelSize, bold); }
    // True when some family has a real glyph for the character (no missing-glyph box).
    bool HasGlyph(char32_t codepoint);
    // The file (and face index) chosen for a family; empty when none was found.
    std::string FileOf(Family family) const { return faces_[family].file; }

    ~FontStack();

  private:
    friend class Services;  // made once per Engine, on first use
    struct Face {
        std::string file, boldFile;
        int index = 0, boldIndex = 0;
    };

    FontStack();
    TTF_Font* Open(Family family, int pixelSize, bool bold);
    static Family ScriptOf(char32_t codepoint);

    Face faces_[FamilyCount];
    std::map<std::uint64_t, TTF_Font*> open_;
};

}  // namespace engine
