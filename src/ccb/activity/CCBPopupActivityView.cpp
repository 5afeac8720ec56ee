/*
 * Shows the notices as pages of a horizontal page view and opens a notice's web address in a web
 * view laid over them. When the screen has loaded, initScrollView reads the notices, builds a page
 * for each and moves the page's content into a scroll item. A press on a page's button goes
 * through the page to its owner, the popup, which places the web view and removes it again. The
 * popup holds both messages_ and pages_ because the scrolled content still depends on them.
 */
#include "ccb/activity/CCBPopupActivityView.h"

#include "app/archive/RandomReaderMgr.h"
#include "app/platform/ZNWebView.h"
#include "ccb/village/CloseViewDelegate.h"
#include "core/Log.h"
#include "render/Texture.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "ui/scroll/PageControls.h"
#include "ui/scroll/PageScrollView.h"
#include "ui/scroll/SMPageControl.h"
#include "ui/scroll/ScrollItem.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/ScrollView.h"

// --- one page -------------------------------------------------------------------------------------------------------

void CCBPopupActivityLayer::bind(engine::ScreenBindings& b) {
    b.member("activity_bg", activity_bg);
    b.member("moreBtn", moreBtn);
    b.member("activityNode", activityNode);
    b.handler("onClickMoreBtn", &CCBPopupActivityLayer::onClickMoreBtn);
}

void CCBPopupActivityLayer::setOwnerView(CCBPopupActivityView* owner) { owner_ = owner; }

// Stores only the pointer, so the notice must outlive its use by the page. Null clears the notice
// but leaves the picture that is showing. The texture rectangle is set along with the texture, so
// that a picture of other dimensions is shown whole.
void CCBPopupActivityLayer::setPostMessage(const PostMssage* message) {
    message_ = message;
    if (!message) return;
    // A notice without its picture keeps the page's own.
    if (engine::Ref<engine::Texture> picture = RandomReaderMgr::instance().readArtTexture(message->text4.c_str()))
        activity_bg->setTexture(picture.get()), activity_bg->setTextureRect({{0, 0}, picture->getContentSize()});
}

void CCBPopupActivityLayer::onClickMoreBtn(engine::Object*, unsigned) {
    const std::string address = message_ ? message_->text3 : std::string();
    engine::logDebug("on click get more info url = %s ", address.c_str());
    // The owner is held weakly, so a press that comes after the popup is gone does nothing.
    if (owner_) owner_->openWebView(address);
}

// --- the popup ------------------------------------------------------------------------------------------------------

CCBPopupActivityView::~CCBPopupActivityView() { ZNWebView::instance()->removeWebView(); }

void CCBPopupActivityView::bind(engine::ScreenBindings& b) {
    b.member("scrollView", scrollView);
    b.handler("onBackPressed", &CCBPopupActivityView::onBackPressed);
}

void CCBPopupActivityView::onLoadCompleted() { initScrollView(); }

void CCBPopupActivityView::initScrollView() {
    pageView_ = PageScrollView::create();
    // The list placed in the screen file serves as a template: its position, size, view size and
    // direction are copied, so the layout is still changed in the file.
    pageView_->setPosition(scrollView->getPosition());
    pageView_->setContentSize(scrollView->getContentSize());
    pageView_->setViewSize(scrollView->getViewSize());
    pageView_->setDirection(scrollView->getDirection());
    engine::Node* parent = scrollView->getParent();
    parent->addChild(pageView_.get());
    PostMessageDataMgr& posts = PostMessageDataMgr::instance();
    posts.loadFromFile();
    messages_ = posts.getAllPostMessage();
    // With no notices the page view stays empty and gets no dots, but the popup is open and can be
    // closed as usual.
    if (messages_.empty()) {
        engine::log("PostMessageDataMgr load data error, count is nil.");
        return;
    }
    const int count = static_cast<int>(messages_.size());
    engine::logDebug("messages count=%d", count);
    engine::Ref<engine::Layer> container;
    for (int i = 0; i < count; ++i) {
        engine::Ref<CCBPopupActivityLayer> page = CCBPopupActivityLayer::createView();
        if (!page) continue;
        const float width = page->getContentSize().width;
        // The container takes its size and position from the first page created. This has to be
        // read before the page is moved to its slot below.
        if (!container) {
            container = engine::Layer::create();
            container->setContentSize(page->getContentSize());
            container->setPosition(page->getPosition());
        }
        // The page keeps this address, so messages_ must not grow or be reassigned while the pages
        // are in use; either could move the rows.
        page->setPostMessage(&messages_[static_cast<std::size_t>(i)]);
        // Slots follow the index of the notice: with pages 400 wide, notice 2 lies at x = 800 and
        // has tag 2. A page that could not be created leaves its slot free.
        const engine::Point at{static_cast<float>(i) * width, 0};
        page->setPosition(at);
        page->setTag(i);
        page->setOwnerView(this);
        // This reference keeps the content alive between leaving the page and joining the scroll
        // item.
        engine::Ref<engine::Node> content(page->getActivityNode());
        page->removeChild(content.get(), false);
        engine::Ref<ScrollItem> item = ScrollItem::create();
        item->setPosition(at);
        item->addChild(content.get());
        container->addChild(item.get(), 0, i);
        pages_.push_back(page);
    }
    if (!container) return;
    pageView_->setContainer(container.get(), count);
    const engine::Point origin = pageView_->getPosition();
    const engine::Size view = pageView_->getViewSize();
    // Five notices make a row 5 * 20 = 100 wide; in a view 400 wide it starts 200 - 50 = 150 from
    // the left edge, which centres it.
    const float dots = kDotStep * static_cast<float>(count);
    pageControl_ =
        PageControls::addMyPageControl(parent, {origin.x + 0.5f * view.width - 0.5f * dots, origin.y + kDotsLift},
                                       {dots, view.height}, pageView_.get(), count);
    updateChildrenTouchPriority();
}

void CCBPopupActivityView::openWebView(const std::string& address) {
    // The page's rectangle in design points from the top-left corner.
    const engine::Point corner = scrollView->getParent()->convertToWorldSpace(scrollView->getPosition());
    const engine::Size view = scrollView->getViewSize();
    const float x = static_cast<float>(static_cast<int>(corner.x));
    // Turns a bottom-up y into a top-down one: a corner at 100 with a view 400 high gives 640 -
    // 100 - 400 = 140. The casts drop fractions of a point.
    const float y = static_cast<float>(static_cast<int>(kDesignHeight - corner.y - view.height));
    ZNWebView::instance()->addWebView(x, y, view.width, view.height, address);
    webPageOpen_ = true;
}

void CCBPopupActivityView::onBackPressed(engine::Object*, unsigned) {
    // One press does both: it takes down an open web page and then closes the popup.
    if (webPageOpen_) {
        ZNWebView::instance()->removeWebView();
        webPageOpen_ = false;
    }
    // A parent that is a CloseViewDelegate does the closing; otherwise the popup detaches itself.
    // The return keeps the two ways from both running.
    if (auto* town = dynamic_cast<CloseViewDelegate*>(getParent())) {
        town->closeView(this);
        return;
    }
    removeFromParent();
}
