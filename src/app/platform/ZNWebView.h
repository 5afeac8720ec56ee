#pragma once

#include <string>

// Web pages over the game through the platform host: one page laid over a rectangle of the screen (bulletin,
// activity and tips popups), or a link opened outside the game. The rectangle is given in design points from the
// top-left corner and handed to the host in window pixels; y is scaled but not flipped, as the host expects.
class ZNWebView {
public:
    static ZNWebView* instance();
    virtual ~ZNWebView() = default;

    void addWebView(float x, float y, float width, float height, const std::string& url);
    void removeWebView();
    void openUrl(const std::string& url);

private:
    ZNWebView() = default;
};
