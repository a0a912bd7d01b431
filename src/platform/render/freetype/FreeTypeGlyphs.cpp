// GlyphSource on FreeType (drawing) and HarfBuzz (shaping). Each face file is
// opened once, lazily: a FreeType face set to the size asked for, and a
// HarfBuzz font over the same file that reads the font's own tables (GSUB,
// GPOS, the emoji font's ligatures). Noto Color Emoji is a colour bitmap font
// with one size (109 px); callers scale its bitmaps.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "platform/render/Fonts.h"
#include "platform/scene/Log.h"

namespace rb {
namespace {

// Shape and Glyph swap this in for whatever pixel size an emoji caller passes, so the cache holds
// one bitmap per emoji glyph, not one per text size.
constexpr int kEmojiSize = 109;
constexpr size_t kMaxGlyphs = 4096;  // drawn glyphs kept, over all faces and sizes

// Rounds towards positive infinity, for negative values too: 64 gives 1, 65 gives 2, and -65 gives
// -1.
int Ceil26(FT_Pos v) { return int((v + 63) >> 6); }  // 26.6 fixed point, rounded up (as SDL_ttf did)

// One slot of the font table, in one of three states that Open tells apart by `hb` and `failed`:
// not tried yet (both unset), open (`ft`, `hbFace` and `hb` all set), or failed (no handles).
struct Face {
    FT_Face ft = nullptr;
    hb_face_t* hbFace = nullptr;
    hb_font_t* hb = nullptr;
    bool failed = false;
    bool embolden = false;  // a bold style drawn from the regular file
    int size = 0;           // the pixel size the FreeType face is set to
    std::string path;       // the file asked for (Fonts' table)
    uint64_t generation = 0;  // Fonts::FileGeneration() when the table was last read
};

// Back to the "not tried yet" state, which makes the next Open read the file again and the next
// Sized set a size again. Null handles are skipped, so a slot that was never opened may be passed.
void Close(Face& f) {
    if (f.hb) hb_font_destroy(f.hb);
    if (f.hbFace) hb_face_destroy(f.hbFace);
    if (f.ft) FT_Done_Face(f.ft);
    f = Face{};
}

class FreeTypeGlyphSource final : public GlyphSource {
public:
    FreeTypeGlyphSource() {
        if (FT_Init_FreeType(&library_) != 0) {
            Log::Error("fonts", "[FreeType] cannot start; texts are drawn as grey boxes");
            // A null library makes Open return null for each face, which sends every other method
            // to its fallback.
            library_ = nullptr;
        }
        buffer_ = hb_buffer_create();
    }
    ~FreeTypeGlyphSource() override {
        // Faces go before the library: FT_Done_FreeType frees the faces it still owns, and closing
        // one after that would free it twice.
        for (auto& pair : faces_)
            for (Face& f : pair) Close(f);
        Close(emoji_);
        hb_buffer_destroy(buffer_);
        if (library_) FT_Done_FreeType(library_);
    }

    bool Available(FontFace face, bool bold) override { return Open(int(face), bold) != nullptr; }

    bool HasGlyph(FontFace face, bool bold, char32_t c) override {
        // Code point from bit 8 up, face from bit 1, bold in bit 0: U+0041 in face 1, bold, is
        // 0x4103.
        const uint64_t key = (uint64_t(c) << 8) | (uint64_t(face) << 1) | uint64_t(bold);
        auto it = has_.find(key);
        if (it != has_.end()) return it->second;
        Face* f = Open(int(face), bold);
        hb_codepoint_t g = 0;
        // Glyph 0 is the font's "missing glyph" box, so it counts as not having the character. A
        // "no" is cached like a "yes".
        const bool has = f && hb_font_get_nominal_glyph(f->hb, hb_codepoint_t(c), &g) && g != 0;
        has_.emplace(key, has);
        return has;
    }

    Metrics MetricsOf(FontFace face, bool bold, int px) override {
        Face* f = Sized(int(face), bold, px);
        // Without a usable face the metrics are made up from the size, so layout still works: 20
        // px gives ascent 20, descent 5 and line height 25.
        if (!f) return {px, px / 4, px * 5 / 4};
        return MetricsOfSized(*f);
    }

    bool HasEmoji(char32_t c) override {
        auto it = hasEmoji_.find(c);
        if (it != hasEmoji_.end()) return it->second;
        Face* f = Open(kEmojiFace, false);
        hb_codepoint_t g = 0;
        const bool has = f && hb_font_get_nominal_glyph(f->hb, hb_codepoint_t(c), &g) && g != 0;
        hasEmoji_.emplace(c, has);
        return has;
    }

    Metrics EmojiMetrics() override {
        Face* f = Sized(kEmojiFace, false, kEmojiSize);
        if (!f) return {kEmojiSize, kEmojiSize / 4, kEmojiSize * 5 / 4};
        return MetricsOfSized(*f);
    }

    std::vector<ShapedGlyph> Shape(int face, bool bold, int px, std::u32string_view text, size_t start,
                                   size_t length, bool rightToLeft) override {
        std::vector<ShapedGlyph> out;
        Face* f = Open(face, bold);
        if (!f || length == 0) return out;
        const int size = face == kEmojiFace ? kEmojiSize : std::max(1, px);
        // One HarfBuzz font serves all sizes of a face, so the scale is set before each shaping.
        // At 64 units to the pixel, positions come back in 26.6: an advance of 640 is 10 px.
        hb_font_set_scale(f->hb, size * 64, size * 64);
        hb_font_set_ppem(f->hb, unsigned(size), unsigned(size));
        hb_buffer_clear_contents(buffer_);
        // The whole text goes in, with the run marked by start and length, so letters at the run's
        // edges are shaped knowing their neighbours. The cluster values returned therefore index
        // the whole text, not the run.
        hb_buffer_add_utf32(buffer_, reinterpret_cast<const uint32_t*>(text.data()), int(text.size()),
                            unsigned(start), int(length));
        hb_buffer_set_direction(buffer_, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_cluster_level(buffer_, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_GRAPHEMES);
        // Fills in only what is still unset (script and language); the direction set above stays.
        hb_buffer_guess_segment_properties(buffer_);
        hb_shape(f->hb, buffer_, nullptr, 0);
        unsigned n = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &n);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &n);
        out.reserve(n);
        for (unsigned i = 0; i < n; ++i)
            out.push_back({info[i].codepoint, info[i].cluster, float(pos[i].x_advance) / 64.f,
                           float(pos[i].x_offset) / 64.f, float(pos[i].y_offset) / 64.f});
        return out;
    }

    // Draws a glyph on first use and answers from the cache afterwards. The reference lasts until
    // the cache is emptied, which a later call can do at the size limit or through Open, so
    // callers must not hold on to it.
    const GlyphBitmap& Glyph(int face, bool bold, int px, uint32_t glyph) override {
        static const GlyphBitmap kNone;
        const int size = face == kEmojiFace ? kEmojiSize : std::max(1, px);
        // Glyph index from bit 32, size in bits 16 to 31, face below that, bold in bit 0: glyph 36
        // of face 0 at 20 px, regular, is 0x2400140002.
        const uint64_t key = (uint64_t(glyph) << 32) | (uint64_t(uint16_t(size)) << 16) |
                             (uint64_t(uint8_t(face + 1)) << 1) | uint64_t(bold);
        auto it = glyphs_.find(key);
        if (it != glyphs_.end()) return it->second;
        // Must come before the cache entry is made: Open may clear `glyphs_`, which would leave
        // `out` dangling.
        Face* f = Sized(face, bold, size);
        if (!f) return kNone;
        if (glyphs_.size() >= kMaxGlyphs) glyphs_.clear();
        // The entry exists before the glyph is loaded, so one that fails to load or render stays
        // cached as an empty bitmap and is not tried again.
        GlyphBitmap& out = glyphs_[key];
        const bool color = face == kEmojiFace;
        FT_Int32 flags = color ? FT_LOAD_COLOR : FT_LOAD_TARGET_LIGHT;
        if (FT_Load_Glyph(f->ft, glyph, flags) != 0) return out;
        FT_GlyphSlot slot = f->ft->glyph;
        // The strength is 1/24 of the em in 26.6 units: at 24 px the em is 1536, so strokes grow
        // by 64, one pixel. It has to happen between loading the outline and rendering it.
        if (f->embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE)
            FT_Outline_Embolden(&slot->outline, FT_MulFix(f->ft->units_per_EM, f->ft->size->metrics.y_scale) / 24);
        if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return out;
        const FT_Bitmap& bm = slot->bitmap;
        out.left = slot->bitmap_left;
        out.top = slot->bitmap_top;
        out.image = Image(int(bm.width), int(bm.rows));
        for (int y = 0; y < int(bm.rows); ++y) {
            // Rows are stepped by pitch, not width, since FreeType may pad them.
            const unsigned char* row = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
            for (int x = 0; x < int(bm.width); ++x) {
                uint8_t* p = out.image.At(x, y);
                if (bm.pixel_mode == FT_PIXEL_MODE_BGRA) {  // premultiplied
                    const unsigned char* s = row + x * 4;
                    const int a = s[3];
                    p[3] = uint8_t(a);
                    if (a > 0) {
                        // Divides the alpha back out and swaps BGR to RGB: red 64 at alpha 128
                        // becomes 127. Alpha 0 is skipped, as it would divide by zero.
                        p[0] = uint8_t(std::min(255, s[2] * 255 / a));
                        p[1] = uint8_t(std::min(255, s[1] * 255 / a));
                        p[2] = uint8_t(std::min(255, s[0] * 255 / a));
                    }
                } else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
                    p[0] = p[1] = p[2] = 255;
                    // One bit per pixel, leftmost in the high bit: x = 10 tests mask 0x20 of byte
                    // 1.
                    p[3] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
                } else {
                    p[0] = p[1] = p[2] = 255;
                    p[3] = row[x];
                }
            }
        }
        return out;
    }

private:
    static Metrics MetricsOfSized(const Face& f) {
        const FT_Size_Metrics& m = f.ft->size->metrics;
        // Scalable faces are measured from their design units, because FreeType has already
        // rounded the size metrics to whole pixels. The descender is negative in the font and
        // returned positive: -330 in 26.6 gives 5.
        if (FT_IS_SCALABLE(f.ft)) {
            const FT_Fixed scale = m.y_scale;
            return {Ceil26(FT_MulFix(f.ft->ascender, scale)), -Ceil26(FT_MulFix(f.ft->descender, scale)),
                    Ceil26(FT_MulFix(f.ft->height, scale))};
        }
        return {Ceil26(m.ascender), -Ceil26(m.descender), Ceil26(m.height)};
    }

    // Returns the slot with its file open, or null. A failure is remembered, so the file is
    // neither retried nor logged again until the table's generation changes.
    Face* Open(int face, bool bold) {
        if (!library_) return nullptr;
        Face& f = face == kEmojiFace ? emoji_ : faces_[size_t(face)][bold];
        const uint64_t generation = Fonts::FileGeneration();
        if (f.generation != generation && (f.hb || f.failed)) {
            // The table changed: a face set to another file reads that one, a
            // file that could not be opened is tried again (it may have
            // arrived), and what was known of the old file goes.
            std::string wanted = face == kEmojiFace ? Fonts::EmojiFontFile() : Fonts::FontFile(FontFace(face), bold);
            // `path` holds the file asked for, even when a regular file stands in for a missing
            // bold one, so that face is not reopened at each table change. The caches are shared
            // by all faces and are dropped whole.
            if (wanted != f.path || f.failed) {
                Close(f);
                has_.clear();
                hasEmoji_.clear();
                glyphs_.clear();
            }
        }
        // Set after Close, which resets it to 0.
        f.generation = generation;
        if (f.hb) return &f;
        if (f.failed) return nullptr;
        std::string path = face == kEmojiFace ? Fonts::EmojiFontFile() : Fonts::FontFile(FontFace(face), bold);
        f.path = path;
        bool embolden = false;
        if (!OpenFile(path, f) && bold) {
            path = Fonts::FontFile(FontFace(face), false);  // no bold file: embolden the regular one
            embolden = OpenFile(path, f);
        }
        if (!f.ft) {
            f.failed = true;
            if (face == kEmojiFace) {
                Log::Error("fonts", "[emoji] cannot open " + path + "; emoji are drawn as grey boxes");
            } else {
                const std::string faceName(FontFaceName(FontFace(face)));
                Log::Error("fonts", "[" + faceName + "] cannot open " + path + "; another face is used");
            }
            return nullptr;
        }
        f.embolden = embolden;
        return &f;
    }

    // All or nothing: `f` is written only once both libraries have the file, so a failed bold
    // attempt leaves the slot clean for the regular one.
    bool OpenFile(const std::string& path, Face& f) {
        FT_Face ft = nullptr;
        if (FT_New_Face(library_, path.c_str(), 0, &ft) != 0) return false;
        hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
        if (!blob) {
            FT_Done_Face(ft);
            return false;
        }
        f.ft = ft;
        f.hbFace = hb_face_create(blob, 0);
        // The HarfBuzz face keeps its own reference to the blob.
        hb_blob_destroy(blob);
        f.hb = hb_font_create(f.hbFace);
        return true;
    }

    // A FreeType face has one current size, so the result is good only until the next Sized call
    // on the same slot. `size` is recorded after success only; a failed change is tried again.
    Face* Sized(int face, bool bold, int px) {
        Face* f = Open(face, bold);
        if (!f) return nullptr;
        if (f->size == px) return f;
        if (FT_IS_SCALABLE(f->ft)) {
            if (FT_Set_Pixel_Sizes(f->ft, 0, FT_UInt(px)) != 0) return nullptr;
        } else if (f->ft->num_fixed_sizes > 0) {
            // A bitmap font cannot be scaled: its first strike is used whatever `px` says.
            if (FT_Select_Size(f->ft, 0) != 0) return nullptr;
        }
        f->size = px;
        return f;
    }

    FT_Library library_ = nullptr;
    hb_buffer_t* buffer_ = nullptr;
    std::array<std::array<Face, 2>, kFontFaceCount> faces_{};
    Face emoji_;
    std::unordered_map<uint64_t, bool> has_;
    std::unordered_map<char32_t, bool> hasEmoji_;
    std::unordered_map<uint64_t, GlyphBitmap> glyphs_;
};

} // namespace

std::unique_ptr<GlyphSource> CreateGlyphSource() { return std::make_unique<FreeTypeGlyphSource>(); }

} // namespace rb
