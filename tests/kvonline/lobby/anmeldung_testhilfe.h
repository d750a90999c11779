// The log-in as a user does it, against the service's stand-in: the client's settings that name the
// stand-in's hosts, the name and password typed into the log-in panel and the visible "Anmelden"
// button pressed; and a check that runs inside whatever loop turns, also the one a blocking post
// turns while the client waits for a server.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "common/meininifile.h"
#include "kvonline/shell/kvonlinefenster.h"
#include "tests/kvonline/standin/standin_prozess.h"

namespace kvonline::lobby::test {

// Every host of the service at the stand-in ("https://..." for its HTTPS port); the certificate
// file the client then trusts besides the system's.
inline void DienstEinstellen(common::TMeinIniFile& werte, const std::string& host,
                             const std::string& zertifikate = {}) {
    for (const char* k : {"HauptServer", "ZweitServer", "BackupServer", "PartnerServer"})
        werte.WriteString("Edition", k, host);
    if (!zertifikate.empty()) werte.WriteString("Edition", "Zertifikate", zertifikate);
    // The tests' clients hide nothing to the tray when their window closes.
    werte.WriteBool("Einstellungen", "TrayIcon", false);
}

// Name and password typed, the room chosen, "Anmelden" pressed; false when the button could not be
// pressed (hidden or disabled).
inline bool PerKnopfAnmelden(shell::TkvOnlineProgramm& p, const std::string& name,
                             const std::string& passwort, const std::string& raum = "Plausch") {
    p.Fenster->show();
    auto* edit1 = p.Fenster->findChild<QLineEdit*>("Edit1");
    auto* edit2 = p.Fenster->findChild<QLineEdit*>("Edit2");
    auto* raeume = p.Fenster->findChild<QComboBox*>("raumwahlcombo");
    auto* knopf = p.Fenster->findChild<QPushButton*>("anmeld");
    if (!edit1 || !edit2 || !raeume || !knopf) return false;
    edit1->setText(QString::fromStdString(name));
    edit2->setText(QString::fromStdString(passwort));
    raeume->setCurrentText(QString::fromStdString(raum));
    if (!knopf->isVisible() || !knopf->isEnabled()) return false;
    knopf->click();
    return true;
}

// Runs `aktion` once, at the first turn of any loop at which `bedingung` holds.
class TWennDann {
  public:
    TWennDann(std::function<bool()> bedingung, std::function<void()> aktion)
        : FBedingung(std::move(bedingung)), FAktion(std::move(aktion)) {
        FUhr.setInterval(1);
        QObject::connect(&FUhr, &QTimer::timeout, [this] {
            if (!FBedingung()) return;
            FUhr.stop();
            FAktion();
            Erledigt = true;
        });
        FUhr.start();
    }
    bool Erledigt = false;

  private:
    std::function<bool()> FBedingung;
    std::function<void()> FAktion;
    QTimer FUhr;
};

// Every file below a folder that holds the text.
inline std::vector<std::string> DateienMit(const std::string& ordner, const std::string& text) {
    std::vector<std::string> treffer;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(ordner, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::ifstream ein(it->path(), std::ios::binary);
        const std::string inhalt{std::istreambuf_iterator<char>(ein), {}};
        if (inhalt.find(text) != std::string::npos) treffer.push_back(it->path().string());
    }
    return treffer;
}

}  // namespace kvonline::lobby::test
