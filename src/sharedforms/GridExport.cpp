#include "sharedforms/GridExport.h"


#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "runtime/ESmall.h"
#include "runtime/OvkTypes.h"
#include "sharedforms/GridFile.h"
#include "sharedforms/GridForm.h"
#include "sharedforms/VemoMainForm.h"

namespace {

std::string Url(std::string_view page) { return std::string(kGridPublisherUrl) + std::string(page); }

// Bytes that may not stand in an XML document: controls other than tab,
// and the five codes without a Windows-1252 character.
bool XmlCarries(unsigned char b) {
  if (b < 0x20) return b == '\t';
  return b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D;
}

std::string XmlBytes(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char ch : s)
    if (XmlCarries(static_cast<unsigned char>(ch))) out += ch;
  return out;
}

// A comment's text: "--" may not appear in it.
std::string XmlComment(std::string_view s) {
  std::string out = XmlBytes(s);
  for (std::size_t at = out.find("--"); at != std::string::npos; at = out.find("--", at)) out.replace(at, 2, "- -");
  return out;
}

// The href of the stylesheet instruction, a pseudo-attribute in quotes.
std::string XmlHref(std::string_view s) {
  std::string out;
  for (char ch : XmlBytes(s)) {
    if (ch == '&') out += "&amp;";
    else if (ch == '<') out += "&lt;";
    else if (ch == '"') out += "&quot;";
    else out += ch;
  }
  return out;
}

void HtmlHead(TGridFileWriter& out, const std::string& title) {
  out.Line("<HTML>");
  out.Line("<HEAD>");
  out.Line(R"(<meta http-equiv="Content-Type" content="text/html; charset=windows-1252">)");
  out.Line("<title> " + title + "</title>");
  out.Line(R"(<meta name="generator" content="vemoxxxVisa">)");
  out.Line("</HEAD>");
  out.Line(R"(<body alink="#ff00ff" text="#000000" link="#0000ff" vlink="#008000" bgcolor="#ffffff">)");
  out.Line(R"(<h2><b><font color="#000000" face="Arial">)");
  out.Line(title);
  out.Line("</font></b></h2>");
  out.Line(R"(<img src=")" + Url("bilder/logo.gif") + R"(" alt="logo">)");
}

void HtmlFoot(TGridFileWriter& out) {
  const std::string rule = R"(<hr size="0" width="137" align="left">)";
  out.Line("</table>");
  out.Line("<p>");
  out.Line(rule);
  out.Line(R"(<font size="1" face="Verdana">)");
  out.Line(R"(<a href=")" + Url("") + R"(">)" + HtmlText(kGridPublisherName) + "</a><br>");
  out.Line("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<br>");
  out.Line(R"(<img src=")" + Url("bilder/vemo.gif") + R"(" alt="">)");
  out.Line("<center>" + HtmlText(std::string(kGridPublisherName) + ", " + Url("")) + "</center>");
  out.Line("</font>");
  out.Line(rule);
  out.Line("</body>");
  out.Line("</html>");
}

}  // namespace

std::string HtmlText(std::string_view s) {
  // HtmlEntities stops at 255 bytes; a cell of 255 bytes grows with its
  // entities, so it is escaped in pieces.
  std::string out;
  for (std::size_t at = 0; at < s.size(); at += 32) out += HtmlEntities(s.substr(at, 32));
  return out;
}

std::string XmlText(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 8);
  for (char ch : XmlBytes(s)) {
    if (ch == '&') out += "&amp;";
    else if (ch == '<') out += "&lt;";
    else if (ch == '>') out += "&gt;";
    else out += ch;
  }
  return out;
}

std::string XslNameFor(std::string_view xmlName) {
  const std::string name = FileNamePart(xmlName);
  const std::size_t dot = name.rfind('.');
  const std::size_t keep = dot == std::string::npos ? xmlName.size() : xmlName.size() - (name.size() - dot);
  return std::string(xmlName.substr(0, keep)) + ".xsl";
}

bool WriteGridHtml(QWidget* owner, const TGridData& d, const std::string& name) {
  TGridExportRun run(owner);
  if (!run.Open(name)) return false;
  TGridFileWriter& out = run.Out();
  HtmlHead(out, HtmlText(d.caption));
  out.Line(R"(<table width="100%" bgcolor="#ccccc0" border="2">)");
  out.Line("<tr>");
  for (int c = 0; c < d.Cols(); ++c) {
    out.Line(R"(<td bgcolor="#707070" width="700*"><font size="+1" color="#FFFFFF" face="Arial"><b>)");
    out.Line(HtmlText(d.Cell(0, c)));
    out.Line("</b></font></td>");
  }
  out.Line("</tr>");
  for (int r = 1; r < d.Rows() && !out.Failed(); ++r) {
    if (!run.Progress(r, d.Rows() - 1)) break;
    out.Line("<tr>");
    for (int c = 0; c < d.Cols(); ++c) {
      out.Line("<td>");
      out.Line(HtmlText(d.Cell(r, c)));
      out.Line("</td>");
    }
    out.Line("</tr>");
  }
  HtmlFoot(out);
  return run.Finish();
}

bool WriteGridXml(QWidget* owner, const TGridData& d, const std::string& name) {
  TGridExportRun run(owner);
  if (!run.Open(name)) return false;
  TGridFileWriter& out = run.Out();
  out.Line(R"(<?xml version="1.0" encoding="windows-1252"?>)");
  out.Line(R"(<?xml-stylesheet href=")" + XmlHref(FileNamePart(XslNameFor(name))) + R"(" type="text/xsl" ?>)");
  out.Line("<!-- " + XmlComment(d.caption) + " -->");
  out.Line("<visa>");
  out.Line("<huvud>" + XmlText(d.caption) + "</huvud>");
  out.Line("<tabell>");
  for (int r = 0; r < d.Rows() && !out.Failed(); ++r) {
    if (!run.Progress(r + 1, d.Rows())) break;
    if (d.Cell(r, 0).find(" -- ") != std::string::npos) {
      out.Line("</tabell>");
      out.Line("<tabell>");
      continue;
    }
    out.Line("<rad>");
    for (int c = 0; c < d.Cols(); ++c) {
      const std::string tag = "kolumn" + std::to_string(c);
      out.Line("<" + tag + ">");
      out.Line(XmlText(d.Cell(r, c)) + " ");
      out.Line("</" + tag + ">");
    }
    out.Line("</rad>");
  }
  out.Line("</tabell>");
  out.Line("</visa>");
  return run.Finish();
}

bool WriteGridXsl(QWidget* owner, const TGridData& d, const std::string& name) {
  TGridExportRun run(owner);
  if (!run.Open(name)) return false;
  TGridFileWriter& out = run.Out();
  out.Line(R"(<?xml version="1.0" encoding="windows-1252"?>)");
  out.Line(R"(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">)");
  out.Line(R"(<xsl:template match="/">)");
  out.Line("<html>");
  out.Line("<head>");
  out.Line(R"(<title><xsl:value-of select="visa/huvud"/></title>)");
  out.Line("</head>");
  const int picture = static_cast<int>(platform::Random().Next(5)) + 1;
  out.Line(R"(<body background=")" + XmlHref(Url("bilder/bakgrund" + std::to_string(picture) + ".jpg")) + R"(">)");
  out.Line(R"(<h3><xsl:value-of select="visa/huvud"/></h3>)");
  out.Line(R"(<xsl:for-each select="visa/tabell">)");
  out.Line("<br/>");
  out.Line(R"(<table border="2">)");
  out.Line(R"(<xsl:for-each select="rad">)");
  out.Line("<tr>");
  for (int c = 0; c < d.Cols(); ++c)
    out.Line(R"(<td><xsl:value-of select="kolumn)" + std::to_string(c) + R"("/></td>)");
  out.Line("</tr>");
  out.Line("</xsl:for-each>");
  out.Line("</table>");
  out.Line("</xsl:for-each>");
  out.Line("<br/><hr/>");
  out.Line("<address>" + W("databehandlingen utförd av ") + XmlText(ProgramId.view()) + ", ett program av " +
           XmlText(kGridPublisherName) + "</address>");
  out.Line(R"(<address><a href=")" + XmlHref(Url("")) + R"(">)" + XmlText(Url("")) + "</a></address>");
  out.Line(R"(<a href=")" + XmlHref(Url("")) + R"("><img src=")" + XmlHref(Url("bilder/logo.gif")) +
           R"(" alt="logo"/></a>)");
  out.Line(R"(<a href=")" + XmlHref(Url("")) + R"("><img src=")" + XmlHref(Url("bilder/vemo.gif")) +
           R"(" alt="vemo"/></a>)");
  out.Line("</body>");
  out.Line("</html>");
  out.Line("</xsl:template>");
  out.Line("</xsl:stylesheet>");
  return run.Finish();
}

void ShowExportMessage(Tgridform& form) {
  form.SetStatus(MyMsg.view());
  if (auto* main = dynamic_cast<TVemoMainForm*>(form.parentWidget() ? form.parentWidget()->window() : nullptr))
    main->xMyMsgUpdate();
}

void GridExportHtml(Tgridform& form) {
  const std::optional<std::string> name = ChooseGridExportFile(&form, "*.htm;*.html", "htm");
  if (!name) return;
  WriteGridHtml(&form, form.Data(), *name);
  ShowExportMessage(form);
}

void GridExportXml(Tgridform& form) {
  const std::optional<std::string> name = ChooseGridExportFile(&form, "*.xml", "xml");
  if (!name) return;
  // The stylesheet is written only beside a complete XML file.
  if (WriteGridXml(&form, form.Data(), *name)) {
    const std::string report = MyMsg.str();
    WriteGridXsl(&form, form.Data(), XslNameFor(*name));
    if (MyMsg.str().rfind("Import/export", 0) == 0) MyMsg = report;
  }
  ShowExportMessage(form);
}
