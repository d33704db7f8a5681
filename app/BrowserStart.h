#pragma once
// Opening a page in the desktop's browser through the desktop's opener (xdg-open), so that an
// opener that finds no browser is told apart from one that started it.

#include <QUrl>
#include <chrono>

class QObject;

// How long StartBrowser waits for the opener to fail.
inline constexpr std::chrono::milliseconds BrowserStartWait{1500};

// Starts the opener on Url and lets the program run on (user input held back) for at most
// Wait while it may fail. False when it cannot be started, or ends with an error or a crash
// within Wait; true when it ends well, or still runs after Wait: the browser has started then,
// and the opener is left running under Owner, which lets go of it when it ends.
bool StartBrowser(const QUrl& Url, QObject* Owner, std::chrono::milliseconds Wait = BrowserStartWait);
