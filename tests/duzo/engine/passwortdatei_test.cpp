// pw.res and the hashes beside it: nothing in clear, old clear records accepted once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "duzo/engine/passwortdatei.h"
#include "tests/duzo/engine/testordner.h"

using namespace duzo;
using tischtest::TTestOrdner;

namespace {
TBytes AlterSatz(const std::string& name, const std::string& passwort) {
    TBytes b(PwSatzGroesse, 0);
    KurzTextSchreiben(&b[0], PwNameFeld, name);
    KurzTextSchreiben(&b[13], PwPasswortFeld, passwort);
    DoubleSchreiben(&b[24], 40000.5);
    return b;
}
}  // namespace

TEST(Passwortdatei, HinzufuegenSpeichertNichtsImKlartext) {
    TTestOrdner ordner;
    const auto pw = ordner / "pw.res";
    EXPECT_EQ(PasswortPruefen(pw, "Anna", "x"), TPasswortErgebnis::Unbekannt);
    ASSERT_EQ(SpielerHinzufuegen(pw, "  Anna ", "geheim12345", 46100.0), THinzufuegen::Hinzugefuegt);
    const auto b = *DateiLesen(pw);
    ASSERT_EQ(b.size(), PwSatzGroesse);
    EXPECT_EQ(KurzTextLesen(&b[0], PwNameFeld), "Anna");
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 13, b.begin() + 22), std::vector<std::uint8_t>(9, 0));
    EXPECT_EQ(DoubleLesen(&b[24]), 46100.0);
    const std::string hashes = ordner.Text("pwhash.res");
    EXPECT_EQ(hashes.find("geheim"), std::string::npos);
    EXPECT_NE(hashes.find("$argon2id$"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(PwHashDatei(pw).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    EXPECT_EQ(PasswortPruefen(pw, "Anna", "geheim12345"), TPasswortErgebnis::Richtig);
    EXPECT_EQ(PasswortPruefen(pw, "Anna", "geheim1234"), TPasswortErgebnis::Falsch);
    EXPECT_EQ(PasswortPruefen(pw, "anna", "geheim12345"), TPasswortErgebnis::Unbekannt);
    EXPECT_EQ(NamenAusPwRes(pw), (std::vector<std::string>{"Anna"}));
}

TEST(Passwortdatei, GleichGespeicherteNamenKoennenNichtBeideHinzukommen) {
    TTestOrdner ordner;
    const auto pw = ordner / "pw.res";
    ASSERT_EQ(SpielerHinzufuegen(pw, "Annabelle1234", "a", 1.0), THinzufuegen::Hinzugefuegt);
    EXPECT_EQ(SpielerHinzufuegen(pw, "Annabelle123X", "b", 1.0), THinzufuegen::NameVergeben);
    EXPECT_EQ(SpielerHinzufuegen(pw, "   ", "b", 1.0), THinzufuegen::NameLeer);
    EXPECT_EQ(SpielerHinzufuegen(pw, "Beat", "", 1.0), THinzufuegen::PasswortLeer);
    EXPECT_EQ(HinzufuegenMeldung(THinzufuegen::NameVergeben),
              "Diesen Namen gibt es bereits. Bitte wählen Sie einen anderen Namen.");
    EXPECT_EQ(NamenAusPwRes(pw), (std::vector<std::string>{"Annabelle123"}));
}

TEST(Passwortdatei, AlterKlartextsatzWirdEinmalAngenommenUndUmgeschrieben) {
    TTestOrdner ordner;
    const auto pw = ordner / "pw.res";
    TBytes alt = AlterSatz("Beat", "alt");
    TBytes zweiter = AlterSatz("Cla", "c");
    zweiter[0] = 60;  // a length byte larger than its field
    TBytes alles = alt;
    alles.insert(alles.end(), zweiter.begin(), zweiter.end());
    alles.resize(alles.size() + 7, 0x33);  // a short last record
    ASSERT_TRUE(DateiErsetzen(pw, alles));

    EXPECT_EQ(PasswortPruefen(pw, "Beat", "falsch"), TPasswortErgebnis::Falsch);
    EXPECT_EQ(PasswortPruefen(pw, "Beat", "al"), TPasswortErgebnis::Falsch);
    EXPECT_EQ(DateiLesen(pw)->at(13), 3);  // a wrong password changes nothing
    EXPECT_EQ(PasswortPruefen(pw, "Beat", "alt"), TPasswortErgebnis::Richtig);
    const auto b = *DateiLesen(pw);
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 13, b.begin() + 22), std::vector<std::uint8_t>(9, 0));
    EXPECT_EQ(DoubleLesen(&b[24]), 40000.5);
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 32, b.begin() + 64),
              zweiter);  // the next record untouched
    EXPECT_EQ(PasswortPruefen(pw, "Beat", "alt"), TPasswortErgebnis::Richtig);
    EXPECT_EQ(PasswortPruefen(pw, "Beat", "falsch"), TPasswortErgebnis::Falsch);
    EXPECT_EQ(NamenAusPwRes(pw).size(), 2u);
    EXPECT_EQ(NamenAusPwRes(pw)[1].size(), 12u);
}
