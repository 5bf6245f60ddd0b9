#include "host/ocr_languages.h"

#include <string>

#include "platform/path_helpers.h"

namespace foliant {
namespace {

struct OcrLanguage {
  std::u16string_view code;
  std::u16string_view tag;
};

constexpr OcrLanguage kOcrLanguageTable[] = {
    {u"afr", u"af"},           {u"amh", u"am"},           {u"ara", u"ar"},
    {u"asm", u"as"},           {u"aze", u"az"},           {u"aze_cyrl", u"az-cyrl"},
    {u"bel", u"be"},           {u"ben", u"bn"},           {u"bod", u"bo"},
    {u"bos", u"bs"},           {u"bul", u"bg"},           {u"cat", u"ca"},
    {u"ceb", u"cb"},           {u"ces", u"cs"},           {u"chi_sim", u"zh-hans"},
    {u"chi_tra", u"zh-hant"},  {u"chr", u"chr"},          {u"cym", u"cy"},
    {u"dan", u"da"},           {u"deu", u"de"},           {u"dzo", u"dz"},
    {u"ell", u"el"},           {u"eng", u"en"},           {u"enm", u"en-mid"},
    {u"epo", u"eo"},           {u"est", u"et"},           {u"eus", u"eu"},
    {u"fas", u"fa"},           {u"fin", u"fi"},           {u"fra", u"fr"},
    {u"frk", u"frk"},          {u"frm", u"fr-mid"},       {u"gle", u"ga-ie"},
    {u"glg", u"gl"},           {u"grc", u"el-old"},       {u"guj", u"gu"},
    {u"hat", u"fr-ht"},        {u"heb", u"he"},           {u"hin", u"hi"},
    {u"hrv", u"hr-hr"},        {u"hun", u"hu"},           {u"iku", u"iu"},
    {u"ind", u"id"},           {u"isl", u"is"},           {u"ita", u"it"},
    {u"ita_old", u"it-old"},   {u"jav", u"jv"},           {u"jpn", u"ja"},
    {u"kan", u"kn"},           {u"kat", u"ka"},           {u"kat_old", u"ka-old"},
    {u"kaz", u"kk"},           {u"khm", u"km"},           {u"kir", u"ky"},
    {u"kor", u"ko"},           {u"kur", u"ku-arab-ir"},   {u"lao", u"lo"},
    {u"lat", u"lat"},          {u"lav", u"lv"},           {u"lit", u"lt"},
    {u"mal", u"ml"},           {u"mar", u"mr"},           {u"mkd", u"mk"},
    {u"mlt", u"mt"},           {u"msa", u"ms"},           {u"mya", u"my"},
    {u"nep", u"ne"},           {u"nld", u"nl-be"},        {u"nor", u"no"},
    {u"ori", u"or"},           {u"pan", u"pa"},           {u"pol", u"pl"},
    {u"por", u"pt"},           {u"pus", u"ps"},           {u"ron", u"ro-md"},
    {u"rus", u"ru"},           {u"san", u"sa"},           {u"sin", u"si"},
    {u"slk", u"sk"},           {u"slv", u"sl"},           {u"spa", u"es"},
    {u"spa_old", u"es-old"},   {u"sqi", u"sq"},           {u"srp", u"sr-cyrl"},
    {u"srp_latn", u"sr"},      {u"swa", u"sw"},           {u"swe", u"sv"},
    {u"syr", u"syr"},          {u"tam", u"ta"},           {u"tel", u"te"},
    {u"tgk", u"tg"},           {u"tgl", u"fil"},          {u"tha", u"th"},
    {u"tir", u"ti"},           {u"tur", u"tr"},           {u"uig", u"ug"},
    {u"ukr", u"uk"},           {u"urd", u"ur"},           {u"uzb", u"uz"},
    {u"uzb_cyrl", u"uz-cyrl"}, {u"vie", u"vi"},           {u"yid", u"yid"},
    {u"slk_frak", u"sk-frak"}, {u"swe_frak", u"sv-frak"}, {u"deu_frak", u"de-frak"},
};

}  // namespace

std::optional<std::u16string_view> LanguageTagFromOcrCode(std::u16string_view code) {
  const std::u16string wanted = platform::CharUpper(code);
  for (const OcrLanguage& language : kOcrLanguageTable) {
    if (platform::CharUpper(language.code) == wanted) return language.tag;
  }
  return std::nullopt;
}

}  // namespace foliant
