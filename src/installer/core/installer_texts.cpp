/*
 * Finds texts by a linear search through two constant tables, one for dialogs and one for results.
 * Each lookup converts the UTF-8 entry to a new QString. The lookup that takes a name builds on
 * the plain one, while result messages have a search of their own with a different answer for an
 * unknown key.
 */
#include "installer/core/installer_texts.h"

#include <cstring>

namespace patchwell {

namespace {

struct KeyedText {
  const char* key;
  const char* text;
};

constexpr KeyedText kTexts[] = {
    {"Quit Korvo Apps Title", "Quit the running applications"},
    {"Quit Korvo Apps Message",
     "Verdant or one of its helpers is still running. Quit it to go on with the update, then "
     "choose Continue."},
    {"Continue", "Continue"},
    {"Cancel", "Cancel"},
    {"OK", "OK"},
    {"UpToDate Title", "Up to date"},
    {"Up to date message", "%1 is up to date."},
    {"Update Failed title", "Update failed"},
    {"Update failed message",
     "The update of %1 could not be installed. The installed copy was left as it was."},
    {"Wrong Language Message",
     "This update is for another language version of the application, so it was not installed."},
    {"Choose application to update", "Choose the %1 program to update."},
    {"Choose application alert title", "Choose %1"},
    {"Choose...", "Choose..."},
    {"Invalid Application chosen title", "Not the right application"},
    {"Invalid Application chosen",
     "The chosen program is not a copy of %1 that this update applies to."},
    {"Licence Title", "Licence agreement"},
    {"Licence Prompt", "Please read the licence agreement. Do you accept it?"},
    {"Agree", "Agree"},
    {"Disagree", "Disagree"},
    {"Progress Title", "Updating %1"},
    {"Progress Message", "Installing the update of %1..."},
};

constexpr KeyedText kResultMessages[] = {
    {"102", "The update could not be installed."},
};

}  // namespace

QString Text(const char* key) {
  // The match is exact, case included: "Update Failed title" is found, "Update failed title" is
  // not.
  for (const KeyedText& one : kTexts)
    if (std::strcmp(one.key, key) == 0) return QString::fromUtf8(one.text);
  return QString::fromUtf8(key);
}

QString Text(const char* key, const QString& name) {
  QString text = Text(key);
  // Replaces each "%1", so "Updating %1" with the name Verdant gives "Updating Verdant"; a text
  // without the mark comes back unchanged.
  text.replace(QStringLiteral("%1"), name);
  return text;
}

QString ResultMessage(const QString& key) {
  for (const KeyedText& one : kResultMessages)
    if (key == QLatin1String(one.key)) return QString::fromUtf8(one.text);
  // Unlike Text, a miss does not echo the key, so the caller can test for empty.
  return {};
}

}  // namespace patchwell
