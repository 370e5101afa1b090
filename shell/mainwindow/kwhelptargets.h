#pragma once

// The help documents installed beside the program ("%APP%" is its folder) and the pages
// of the maker's web site that the Help and Resources menus open. The help file is the
// HTML form shipped with the programs.
namespace KwHelpTargets {
inline const char *const helpFile = "%APP%/kwd7.html";
inline const char *const manual = "%APP%/kd7_manl.pdf";
inline const char *const whatsNew = "%APP%/kd7_whatsnew.pdf";

inline const char *const onlineHelpPage = "documentation/index.html?kw_draw.htm";
inline const char *const quickReference = "downloads/KwD_QR.pdf";
inline const char *const newsletterPage = "newsletter.php";
inline const char *const tutorialsPage = "emailtutes.php";
inline const char *const teacherResourcesPage = "varnel.php";
} // namespace KwHelpTargets
