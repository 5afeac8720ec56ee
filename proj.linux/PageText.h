#pragma once

#include <string>
#include <string_view>

namespace veltrane::linux_launcher {

// The words of an HTML page as the desktop's page panel shows them: the title, and the body's text with its
// paragraphs, headings, list items and line breaks as lines. Scripts and styles are left out, runs of white space
// become one space, and the common character references are decoded. Markup that is not well formed is read as far
// as it goes; nothing of the page is ever run.
struct PageText {
    std::string title;
    std::string body;
};

PageText pageText(std::string_view html);

}  // namespace veltrane::linux_launcher
