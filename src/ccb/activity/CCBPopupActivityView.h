#pragma once

#include <string>
#include <vector>

#include "core/Ref.h"
#include "data/text/PostMessageDataMgr.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"
#include "ui/scroll/PageScrollView.h"

namespace engine {
class Button;
class Node;
class ScrollView;
class Sprite;
}  // namespace engine

class CCBPopupActivityView;
class SMPageControl;

// One page of the activity popup: a notice's picture and the button that opens the notice's web page. Its content
// node is moved into the popup's page view; the page itself stays alive with the popup, so that its button works.
class CCBPopupActivityLayer : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"activity", "activityLayer"};

    static engine::Ref<CCBPopupActivityLayer> createView() { return ::createView<CCBPopupActivityLayer>(); }
    void onLoadCompleted() override {}

    // Remembers the notice and shows its picture, when the art archive has it.
    void setPostMessage(const PostMssage* message);
    const PostMssage* getPostMessage() const { return message_; }
    engine::Node* getActivityNode() const { return activityNode; }
    void setActivityNode(engine::Node* node) { activityNode = node; }
    void setOwnerView(CCBPopupActivityView* owner);
    engine::Button* getMoreButton() const { return moreBtn; }
    engine::Sprite* getPicture() const { return activity_bg; }
    void onClickMoreBtn(engine::Object* sender, unsigned event);

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Sprite* activity_bg = nullptr;
    engine::Button* moreBtn = nullptr;
    engine::Node* activityNode = nullptr;
    // A row of the popup's own copy of the notices.
    const PostMssage* message_ = nullptr;
    engine::Weak<CCBPopupActivityView> owner_;
};

// The town's activity popup: every notice of the notice table as a page of a horizontal page view, newest first,
// with a dot for each page; a page's button opens its notice's web page over the pages. It talks to no server.
class CCBPopupActivityView : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"activity", "activityView"};
    static constexpr float kDotStep = 20;
    static constexpr float kDotsLift = 20;
    static constexpr float kDesignHeight = 640;

    static engine::Ref<CCBPopupActivityView> createView() { return ::createView<CCBPopupActivityView>(); }
    ~CCBPopupActivityView() override;

    void onLoadCompleted() override;
    void openWebView(const std::string& address);
    void onBackPressed(engine::Object* sender, unsigned event);

    PageScrollView* getPageView() const { return pageView_.get(); }
    SMPageControl* getPageControl() const { return pageControl_; }
    const std::vector<engine::Ref<CCBPopupActivityLayer>>& getPages() const { return pages_; }
    const std::vector<PostMssage>& getMessages() const { return messages_; }
    bool isWebPageOpen() const { return webPageOpen_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void initScrollView();

    engine::ScrollView* scrollView = nullptr;
    engine::Ref<PageScrollView> pageView_;
    SMPageControl* pageControl_ = nullptr;
    std::vector<PostMssage> messages_;
    std::vector<engine::Ref<CCBPopupActivityLayer>> pages_;
    bool webPageOpen_ = false;
};

using CCBPopupActivityViewLoader = CCBLoader<CCBPopupActivityView>;
using CCBPopupActivityLayerLoader = CCBLoader<CCBPopupActivityLayer>;
