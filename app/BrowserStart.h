#pragma once
// Opening a page in the desktop's browser through the desktop's opener (xdg-open), so that an
// opener that finds no browser is told apart from one that started it.

#include <QUrl>
#include <chrono>
#include <functional>

class QObject;

// How long StartBrowser listens for the opener to fail, counted from the opener's start. An
// opener may become the browser it starts and end only with it: an end with an error after
// this long is the browser's, not a failure to start one.
inline constexpr std::chrono::milliseconds BrowserStartWait{5000};

// Starts the opener on Url under Owner and returns at once. When the opener cannot be started,
// or ends with an error or a crash within Wait of its start, OnFailure runs once, from the
// opener's own signals, once each has returned (whatever it throws is reported); an opener that ends well, or fails
// only after Wait, says nothing. Owner lets go of the opener when it ends; when Owner goes
// first (the program quits), the opener and the browser it started run on.
void StartBrowser(const QUrl& Url, QObject* Owner, std::function<void()> OnFailure,
                  std::chrono::milliseconds Wait = BrowserStartWait);
