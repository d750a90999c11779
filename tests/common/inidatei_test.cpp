/*
 * Exercises TIniDatei, which holds settings in memory and touches the disk only when UpdateFile
 * runs with changes pending. Most tests put bytes on disk, construct the object, change it, call
 * UpdateFile and then compare the raw file, because encoding, line ends and blank lines are part
 * of what is promised. A second object on the same path shows that the written file reads back.
 * Geaendert tells whether a change still waits to be written.
 */
#include "common/inidatei.h"

#include "tests/common/tempordner.h"

#include <gtest/gtest.h>

using namespace common;

namespace {

// T has to stand before Datei: members are initialised in the order of declaration, and Datei is
// built from T.Pfad. Datei is only a path, so a test that writes nothing first starts with empty
// settings.
class IniDatei : public ::testing::Test {
  protected:
    TempOrdner T;
    std::string Datei = T.Pfad + "test.ini";
};

TEST_F(IniDatei, ReadsSectionsKeysAndValuesIgnoringCase) {
    // Each line stands for one rule: an entry before the first section is dropped, blanks around a
    // key are cut, a line without an equals sign is no entry, and a repeated key loses to the
    // first. The second [einstellungen] continues the first section, which keeps its spelling.
    TempOrdner::Schreiben(Datei,
                          "vorspann=wird nicht gehalten\r\n"
                          "[Einstellungen]\r\n"
                          "Ordnung=MACHT\r\n"
                          "  Always on top =YES\r\n"
                          "ohne Gleichheitszeichen\r\n"
                          "Ordnung=zweites wird ignoriert\r\n"
                          "\r\n"
                          "[Leer]\n"
                          "[einstellungen]\n"
                          "Nachtrag= mit Blank\n"
                          "Zahl=$1F\n");
    TIniDatei ini(Datei);
    EXPECT_EQ(ini.ReadString("EINSTELLUNGEN", "ordnung", "x"), "MACHT");
    EXPECT_EQ(ini.ReadString("Einstellungen", "Always on top", "x"), "YES");
    // Unlike the key, the value keeps its leading blank.
    EXPECT_EQ(ini.ReadString("Einstellungen", "Nachtrag", "x"), " mit Blank");
    // A dollar sign marks hexadecimal: $1F is 1 * 16 + 15 = 31.
    EXPECT_EQ(ini.ReadInteger("Einstellungen", "Zahl", 0), 31);
    EXPECT_EQ(ini.ReadString("Einstellungen", "fehlt", "vorgabe"), "vorgabe");
    EXPECT_EQ(ini.ReadString("", "vorspann", "weg"), "weg");
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Einstellungen", "Leer"}));
    EXPECT_EQ(ini.ReadSection("einstellungen"),
              (std::vector<std::string>{"Ordnung", "Always on top", "Nachtrag", "Zahl"}));
    EXPECT_TRUE(ini.SectionExists("leer"));
    EXPECT_FALSE(ini.ValueExists("Leer", "x"));
    EXPECT_FALSE(ini.Geaendert());
}

TEST_F(IniDatei, TypedValuesAndTheirDefaults) {
    TIniDatei ini(Datei);
    ini.WriteInteger("S", "I", -42);
    ini.WriteBool("S", "B", true);
    ini.WriteFloat("S", "F", 2.5);
    ini.WriteString("S", "Kein", "abc");
    ini.WriteString("S", "Komma", "1,25");
    // Values are kept as text, so a bool reads back as "1". In turn any integer text can be read
    // as a bool: -42 is not zero and gives true below.
    EXPECT_EQ(ini.ReadString("S", "B", ""), "1");
    EXPECT_EQ(ini.ReadInteger("S", "I", 0), -42);
    EXPECT_TRUE(ini.ReadBool("S", "B", false));
    EXPECT_TRUE(ini.ReadBool("S", "I", false));
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "F", 0), 2.5);
    // A decimal comma is accepted beside the point, whatever the locale of the machine.
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "Komma", 0), 1.25);
    EXPECT_EQ(ini.ReadInteger("S", "Kein", 7), 7);
    EXPECT_TRUE(ini.ReadBool("S", "Kein", true));
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "Kein", 9.5), 9.5);
}

TEST_F(IniDatei, FloatsThatAreNoFiniteNumberGiveTheDefault) {
    TIniDatei ini(Datei);
    // 1e999 lies beyond the largest double, about 1.8e308, and so counts as not finite; -1e300
    // below still fits and is returned.
    for (const char* text : {"inf", "-infinity", "nan", "INF", "1e999", "-nan(1)"}) {
        ini.WriteString("Sidi", "Bis", text);
        EXPECT_DOUBLE_EQ(ini.ReadFloat("Sidi", "Bis", 3.5), 3.5) << text;
    }
    ini.WriteString("Sidi", "Bis", "-1e300");
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Sidi", "Bis", 3.5), -1e300);
}

// The same settings as an editor may save them: behind a byte-order mark, in UTF-8 or UTF-16.
// Text that Windows-1252 cannot write keeps the file in its encoding; else it goes back to ANSI.
TEST_F(IniDatei, FilesWithAByteOrderMarkAreReadInTheirEncodingAndKeepWhatAnsiCannotWrite) {
    // Puts the byte-order mark in front and splits each 16-bit unit: U+00FC becomes FC 00 in
    // little endian and 00 FC in big endian. The playing card U+1F0A1 is already two units in the
    // u16string, D83C DCA1, and needs no extra step.
    const auto utf16 = [](const std::u16string& t, bool big) {
        std::string b = big ? "\xFE\xFF" : "\xFF\xFE";
        for (char16_t c : t) {
            const char hoch = static_cast<char>(c >> 8), tief = static_cast<char>(c & 0xFF);
            b += big ? hoch : tief;
            b += big ? tief : hoch;
        }
        return b;
    };
    const std::u16string vorher =
        u"[\u03A9]\r\nName=\u03A9mega \u0414\u0438\u043C\u0430\r\n[Einstellungen]\r\nSchieberstaerke=7\r\n"
        u"Name=Z\u00FCrich \U0001F0A1\r\n";
    // Differs from vorher only by the new Hintergrund entry and the blank line written after each
    // section.
    const std::u16string nachher =
        u"[\u03A9]\r\nName=\u03A9mega "
        u"\u0414\u0438\u043C\u0430\r\n\r\n[Einstellungen]\r\nSchieberstaerke=7\r\n"
        u"Name=Z\u00FCrich \U0001F0A1\r\nHintergrund=1\r\n\r\n";
    const std::string bom = "\xEF\xBB\xBF";
    const struct {
        const char* name;
        std::string bytes, zurueck;
    } faelle[] = {
        {"UTF-8", bom + "[Ω]\r\nName=Ωmega Дима\r\n[Einstellungen]\r\nSchieberstaerke=7\r\nName=Zürich 🂡\r\n",
         bom + "[Ω]\r\nName=Ωmega Дима\r\n\r\n[Einstellungen]\r\nSchieberstaerke=7\r\nName=Zürich 🂡\r\n"
               "Hintergrund=1\r\n\r\n"},
        {"UTF-16 LE", utf16(vorher, false), utf16(nachher, false)},
        {"UTF-16 BE", utf16(vorher, true), utf16(nachher, true)},
    };
    for (const auto& f : faelle) {
        TempOrdner::Schreiben(Datei, f.bytes);
        {
            TIniDatei ini(Datei);
            EXPECT_FALSE(ini.Unlesbar()) << f.name;
            EXPECT_EQ(ini.ReadInteger("Einstellungen", "Schieberstaerke", 5), 7) << f.name;
            EXPECT_EQ(ini.ReadString("Einstellungen", "Name", ""), "Zürich 🂡") << f.name;
            ini.WriteBool("Einstellungen", "Hintergrund", true);
            ini.UpdateFile();
            EXPECT_EQ(TempOrdner::Lesen(Datei), f.zurueck) << f.name;
        }
        TIniDatei wieder(Datei);
        EXPECT_EQ(wieder.ReadString("Ω", "Name", ""), "Ωmega Дима") << f.name;
        EXPECT_EQ(wieder.ReadSections(), (std::vector<std::string>{"Ω", "Einstellungen"})) << f.name;
        // Once nothing of it is beyond Windows-1252, it is written as every other file.
        wieder.EraseSection("Ω");
        // Erasing the section is not enough: Name still holds the playing card, which Windows-1252
        // lacks. Only with this value replaced can the file go back to one byte per character,
        // with FC for the u umlaut.
        wieder.WriteString("Einstellungen", "Name", "Zürich");
        wieder.UpdateFile();
        EXPECT_EQ(TempOrdner::Lesen(Datei),
                  "[Einstellungen]\r\nSchieberstaerke=7\r\nName=Z\xFCrich\r\nHintergrund=1\r\n\r\n")
            << f.name;
    }
}

TEST_F(IniDatei, FileThatCannotBeDecodedIsNeverOverwritten) {
    // The first text is built without a length and so ends at its first zero byte: FF FE 5B, half
    // a UTF-16 unit. The second holds a low surrogate without a high one, the third a high
    // surrogate followed by A, the last a byte that UTF-8 does not know. The third literal is
    // split because A would otherwise be read as a hex digit of \x00.
    for (const std::string& bytes : {std::string("\xFF\xFE[\0A\0]"), std::string("\xFF\xFE\x00\xDC\0\0", 6),
                                     std::string("\xFE\xFF\xD8\x00\x00"
                                                 "A",
                                                 6),
                                     std::string("\xEF\xBB\xBF[A]\xFF")}) {
        TempOrdner::Schreiben(Datei, bytes);
        TIniDatei ini(Datei);
        EXPECT_TRUE(ini.Unlesbar());
        // Changing values in memory is still allowed; the refusal comes when they are to be
        // written.
        ini.WriteString("A", "k", "v");
        EXPECT_THROW(ini.UpdateFile(), std::runtime_error);
        EXPECT_EQ(TempOrdner::Lesen(Datei), bytes);
    }
}

TEST(TextZuIntDef, ReadsLikeStrToIntDef) {
    // 99 is the default and so marks the refused texts. Blanks are accepted in front but not
    // behind. Hexadecimal may fill all 32 bits, so $FFFFFFFF is -1, while a decimal number too
    // large for int gives the default.
    const struct {
        const char* Text;
        int Erwartet;
    } faelle[] = {{"12", 12},        {" 12", 12}, {"-7", -7}, {"+3", 3}, {"$FF", 255},        {"0x10", 16},
                  {"$FFFFFFFF", -1}, {"12a", 99}, {"", 99},   {"-", 99}, {"99999999999", 99}, {"1 ", 99}};
    for (const auto& f : faelle) EXPECT_EQ(TextZuIntDef(f.Text, 99), f.Erwartet) << f.Text;
}

TEST_F(IniDatei, WritesWholeFileByteForByteOnlyWhenChanged) {
    TempOrdner::Schreiben(Datei, "[A]\nx=1\n[B]\ny=2\n");
    {
        TIniDatei ini(Datei);
        ini.WriteString("a", "X", "1");  // same value: nothing changed
        ini.DeleteKey("A", "fehlt");
        ini.EraseSection("fehlt");
        EXPECT_FALSE(ini.Geaendert());
        ini.UpdateFile();
        EXPECT_EQ(TempOrdner::Lesen(Datei), "[A]\nx=1\n[B]\ny=2\n");  // untouched on disk

        ini.WriteString("B", "Größe", "Kö€nig");
        ini.WriteString("C", "neu", "");
        ini.WriteString("Leer", "k", "v");
        ini.DeleteKey("Leer", "K");  // a section without entries is left out
        EXPECT_TRUE(ini.Geaendert());
        ini.UpdateFile();
        EXPECT_FALSE(ini.Geaendert());
    }
    // The new file has CRLF and a blank line after each section, although the old one had neither.
    // The euro sign is byte 80 in Windows-1252. The literal breaks after \xDF because the e would
    // count as a further hex digit. An entry with an empty value stays as "neu=".
    EXPECT_EQ(TempOrdner::Lesen(Datei),
              "[A]\r\nx=1\r\n\r\n"
              "[B]\r\ny=2\r\nGr\xF6\xDF"
              "e=K\xF6\x80nig\r\n\r\n"
              "[C]\r\nneu=\r\n\r\n");
    TIniDatei wieder(Datei);
    EXPECT_EQ(wieder.ReadString("b", "GRößE", ""), "Kö€nig");
}

TEST_F(IniDatei, ADeletedKeyLeavesTheOthersFound) {
    TempOrdner::Schreiben(Datei, "[A]\nx=1\ny=2\nX=3\nz=4\nw=6\n");
    TIniDatei ini(Datei);
    EXPECT_EQ(ini.ReadString("A", "x", ""), "1");  // a key given twice: the first counts
    // X=3 must not come to light once x=1 is gone.
    ini.DeleteKey("A", "x");
    EXPECT_FALSE(ini.ValueExists("A", "x"));
    // The entries behind a deleted one move up. These reads would catch a lookup that still uses
    // the old places, also after a new key is appended.
    EXPECT_EQ(ini.ReadString("A", "y", ""), "2");
    EXPECT_EQ(ini.ReadString("A", "z", ""), "4");
    ini.DeleteKey("A", "Y");
    ini.WriteString("A", "z", "5");
    ini.WriteString("A", "v", "7");
    EXPECT_EQ(ini.ReadString("A", "z", ""), "5");
    EXPECT_EQ(ini.ReadString("A", "w", ""), "6");
    ini.DeleteKey("A", "w");
    EXPECT_EQ(ini.ReadString("A", "v", ""), "7");
    ini.UpdateFile();
    EXPECT_EQ(TempOrdner::Lesen(Datei), "[A]\r\nz=5\r\nv=7\r\n\r\n");
}

TEST_F(IniDatei, EraseSectionAndReloadDropChangesInMemory) {
    TIniDatei ini(Datei);
    ini.WriteString("A", "k", "1");
    ini.WriteString("B", "k", "2");
    ini.EraseSection("a");
    EXPECT_FALSE(ini.SectionExists("A"));
    EXPECT_EQ(ini.ReadString("B", "k", ""), "2");
    ini.UpdateFile();
    EXPECT_EQ(TempOrdner::Lesen(Datei), "[B]\r\nk=2\r\n\r\n");
    ini.WriteString("B", "k", "3");
    // Reading again drops the unsaved 3, brings back the 2 from disk and clears the mark for
    // changes.
    ini.NeuEinlesen();
    EXPECT_EQ(ini.ReadString("B", "k", ""), "2");
    EXPECT_FALSE(ini.Geaendert());
}

TEST_F(IniDatei, NoTextFromOutsideCanPlantASectionOrKey) {
    TIniDatei ini(Datei);
    // In names, brackets become round ones, the equals sign a hyphen, and CR and LF one blank
    // each, hence the two blanks in "Spieler)  (Registry". In a value only the line breaks are
    // replaced, since brackets and equals signs mean nothing there.
    ini.WriteString("Spieler]\r\n[Registry", "Name=JAdm", "Anna\r\nJAdm=Y\n[Registry]");
    ini.WriteString("Registry", "[Registry]", "x");
    ini.UpdateFile();
    const std::string text = TempOrdner::Lesen(Datei);
    EXPECT_EQ(text,
              "[Spieler)  (Registry]\r\nName-JAdm=Anna  JAdm=Y [Registry]\r\n\r\n"
              "[Registry]\r\n(Registry)=x\r\n\r\n");
    TIniDatei wieder(Datei);
    // JAdm=Y is now part of the value of Name-JAdm and no entry of its own.
    EXPECT_FALSE(wieder.ValueExists("Registry", "JAdm"));
    // The same names still find their values.
    EXPECT_EQ(wieder.ReadString("Spieler]\r\n[Registry", "Name=JAdm", ""), "Anna  JAdm=Y [Registry]");
    EXPECT_EQ(wieder.ReadString("Registry", "[Registry]", ""), "x");
}

TEST_F(IniDatei, NamesWithBracketsFromDiskAreFoundAndKeptAsSpelt) {
    // Files of earlier installations may hold such names; the neutralised form finds them.
    TempOrdner::Schreiben(Datei,
                          "[Spieler [CH]]\r\nAnna [CH]=5\r\nBea=1\r\n\r\n[Deinstall]\r\nr[2].res=Y\r\n");
    TIniDatei ini(Datei);
    EXPECT_TRUE(ini.SectionExists("Spieler [CH]"));
    EXPECT_EQ(ini.ReadInteger("spieler [ch]", "anna [ch]", 0), 5);
    // Names handed out by ReadSection must be found again as they are, brackets included.
    for (const std::string& key : ini.ReadSection("Deinstall"))
        EXPECT_TRUE(ini.ValueExists("Deinstall", key)) << key;
    // This must change the existing entry; a second one in the neutralised spelling would show in
    // the file below. Deinstall loses its only entry and is left out.
    ini.WriteInteger("Spieler [CH]", "Anna [CH]", 6);
    ini.DeleteKey("Deinstall", "r[2].res");
    ini.UpdateFile();
    EXPECT_EQ(TempOrdner::Lesen(Datei), "[Spieler [CH]]\r\nAnna [CH]=6\r\nBea=1\r\n\r\n");
}

TEST_F(IniDatei, UnwritableFileThrowsAndKeepsChanges) {
    TIniDatei ini(T.Pfad + "fehlt/ordner/x.ini");
    ini.WriteString("A", "k", "v");
    EXPECT_THROW(ini.UpdateFile(), std::runtime_error);
    // The mark stays set, so the changes are not taken for saved.
    EXPECT_TRUE(ini.Geaendert());
}

}  // namespace
