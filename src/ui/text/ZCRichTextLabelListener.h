#pragma once

// Told the target of a link pressed in a rich label.
class ZCRichTextLabelListener {
public:
    virtual ~ZCRichTextLabelListener() = default;
    virtual void onLinkPressed(const char* link) = 0;
};
