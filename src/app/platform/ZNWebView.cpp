/*
 * Forwards web page requests to the current host, converting the page's rectangle from design
 * points to window pixels on the way. A failed request is only logged, so callers learn nothing of
 * it.
 */
#include "app/platform/ZNWebView.h"

#include "core/Log.h"
#include "host/Host.h"
#include "scene/Director.h"

ZNWebView* ZNWebView::instance() {
    static ZNWebView view;
    return &view;
}

void ZNWebView::addWebView(float x, float y, float width, float height, const std::string& url) {
    const engine::Director& director = engine::Director::instance();
    const float scale = director.getViewScale();
    const engine::Rect& viewport = director.getViewport();
    // The viewport origin shifts the position but not the size: with scale 2 and origin (0, 40), a
    // 100 wide page at (10, 20) lands at (20, 80) and is 200 wide.
    const host::PixelRect rect{x * scale + viewport.origin.x, y * scale + viewport.origin.y, width * scale,
                               height * scale};
    engine::logDebug("ZNWebView::addWebView by Rect(%f, %f, %f, %f) and open:%s", rect.x, rect.y, rect.width,
                     rect.height, url.c_str());
    host::Host* device = host::current();
    if (!device || !device->addWebView(rect, url)) engine::log("ZNWebView::addWebView cant find method addWebView");
}

void ZNWebView::removeWebView() {
    host::Host* device = host::current();
    if (!device || !device->removeWebView()) engine::log("ZNWebView::removeWebView cant find method removeWebView");
}

void ZNWebView::openUrl(const std::string& url) {
    engine::logDebug("ZNWebView::openUrl %s", url.c_str());
    host::Host* device = host::current();
    if (!device || !device->openUrl(url)) engine::log("ZNWebView::openUrl cant find method openUrl");
}
