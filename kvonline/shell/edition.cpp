/*
 * Supplies the names, server addresses and replacement pictures of the edition, taking the hosts
 * from the settings file where one is given and from built-in defaults otherwise.
 */
#include "kvonline/shell/edition.h"

#include <filesystem>

#include "common/meininifile.h"

namespace kvonline::shell {

namespace {

// Without a settings file the default is returned and nothing is written.
std::string Einstellung(common::TMeinIniFile* werte, const char* key, const char* vorgabe) {
    if (!werte) return vorgabe;
    const std::string wert = werte->ReadString("Edition", key, vorgabe);
    // Only a missing key is written, so a value the user has entered is not overwritten.
    if (!werte->ValueExists("Edition", key)) werte->WriteString("Edition", key, wert);
    return wert;
}

}  // namespace

std::string WebBasis(const std::string& host) {
    return host.find("://") != std::string::npos ? host : "http://" + host;
}

TEdition EditionstexteSetzen(common::TMeinIniFile* werte) {
    TEdition e;
    e.Produktname = "Tavolina!!";
    e.OnlineClientName = "kvOnline";
    e.DienstDomain = Einstellung(werte, "DienstDomain", "tavolina.example");
    e.HauptServer = Einstellung(werte, "HauptServer", "www.tavolina.example");
    e.ZweitServer = Einstellung(werte, "ZweitServer", "www2.tavolina.example");
    e.BackupServer = Einstellung(werte, "BackupServer", "backup.tavolina.example");
    e.PartnerServer = Einstellung(werte, "PartnerServer", "www.partner.example");
    e.Rechtevermerk = Einstellung(werte, "Rechtevermerk", "© Tavolina!! Alle Rechte vorbehalten.");
    e.InfoAdresse = Einstellung(werte, "InfoAdresse", "info@tavolina.example");
    e.RaumServer = Einstellung(werte, "RaumServer", "raum.tavolina.example");
    // Derived from HauptServer, so it has to come after that setting is read; it has no key of its
    // own.
    e.WebAdresse = WebBasis(e.HauptServer);
    e.BeispielHost = "www.meinehomepage.example";
    return e;
}

std::vector<TEditionsBild> EditionsBilder(const std::string& datenOrdner) {
    std::vector<TEditionsBild> bilder;
    for (const auto& [komponente, datei] :
         {std::pair{"kvimage", "kvon.jpg"}, std::pair{"clickandplaybit", "clickandplay.bmp"},
          std::pair{"schildname", "schild_name.bmp"}}) {
        const std::string pfad = datenOrdner + "spec_edition/" + datei;
        std::error_code ec;
        // With the error code version, an unreadable folder counts as a missing picture instead of
        // throwing.
        if (std::filesystem::exists(pfad, ec)) bilder.push_back({komponente, pfad});
    }
    return bilder;
}

}  // namespace kvonline::shell
