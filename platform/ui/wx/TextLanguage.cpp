#include "platform/ui/wx/TextLanguage.h"

#include <string>

#include "platform/ui/wx/LoadedSymbol.h"

namespace qm::ui {

namespace {

// The font configuration and the toolkit's font map, looked up in the libraries that wx
// has loaded: the program is built without their headers.
struct FcConfig;
struct PangoFontMap;
using ConfigCreate = FcConfig* (*)();
using ParseAndLoad = int (*)(FcConfig*, const unsigned char*, int);
using ParseAndLoadFromMemory = int (*)(FcConfig*, const unsigned char*, int);
using BuildFonts = int (*)(FcConfig*);
using ConfigDestroy = void (*)(FcConfig*);
using DefaultFontMap = PangoFontMap* (*)();
using SetCurrentConfig = int (*)(FcConfig*);
using SetFontMapConfig = void (*)(PangoFontMap*, FcConfig*);

// Every font lookup asks for fonts of the language, as a layout in that language does.
std::string LanguageRule(std::string_view tag) {
  return "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig><match target=\"pattern\">"
         "<edit name=\"lang\" mode=\"assign_replace\" binding=\"strong\"><string>" +
         std::string(tag) + "</string></edit></match></fontconfig>\n";
}

}  // namespace

bool SetTextLanguage(std::string_view tag) {
  static std::string current;
  if (tag == current) return true;
  static const auto create = LoadedSymbol<ConfigCreate>("FcConfigCreate");
  static const auto load = LoadedSymbol<ParseAndLoad>("FcConfigParseAndLoad");
  static const auto parse = LoadedSymbol<ParseAndLoadFromMemory>("FcConfigParseAndLoadFromMemory");
  static const auto build = LoadedSymbol<BuildFonts>("FcConfigBuildFonts");
  static const auto destroy = LoadedSymbol<ConfigDestroy>("FcConfigDestroy");
  static const auto fontMap = LoadedSymbol<DefaultFontMap>("pango_cairo_font_map_get_default");
  static const auto setCurrent = LoadedSymbol<SetCurrentConfig>("FcConfigSetCurrent");
  static const auto setConfig = LoadedSymbol<SetFontMapConfig>("pango_fc_font_map_set_config");
  if (!create || !load || !parse || !build || !destroy || !fontMap || !setCurrent || !setConfig) return false;
  PangoFontMap* map = fontMap();
  if (map == nullptr) return false;
  // A fresh configuration: the language's rule first, so that the system's rules that
  // prefer fonts by language see it, then the system's rules and fonts. It becomes the
  // process's configuration (for every font map that follows it) and the toolkit's font
  // map's, which both keep their own reference; text is laid out anew.
  FcConfig* config = create();
  if (config == nullptr) return false;
  const std::string rule = LanguageRule(tag);
  if ((!tag.empty() && !parse(config, reinterpret_cast<const unsigned char*>(rule.c_str()), 1)) ||
      !load(config, nullptr, 1) || !build(config)) {
    destroy(config);
    return false;
  }
  const bool made = setCurrent(config) != 0;
  setConfig(map, config);
  destroy(config);
  if (!made) return false;
  current = tag;
  return true;
}

}  // namespace qm::ui
