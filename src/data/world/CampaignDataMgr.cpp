/*
 * Loads the campaign's steps and map points into two tables and finds rows by their ids. A step
 * refers to its point by pointId, so a lookup by step number goes through both tables. Lookups of
 * a single row give a pointer into the store, or null when nothing matches. The points can also be
 * changed in place through getPoints, while the sections are handed out read-only.
 */
#include "data/world/CampaignDataMgr.h"

#include "core/Log.h"

namespace {
// The message for a bad row says that the campaign column count is wrong, and prints the count
// found and the count needed.
const TableSpec kSectionTable{
    "campaign_section.csv", TableRead::Whole,           0, CellCount::exactly(5), "array is 0 %s", "arrayToSectionData",
    "征战列数不对 %ld->%d", BadRowArgs::CountAndNeeded, 5};
const TableSpec kPointTable{
    "campaign_point.csv",   TableRead::Whole,           0, CellCount::exactly(14), "array is 0 %s", "arrayToPointData",
    "征战列数不对 %ld->%d", BadRowArgs::CountAndNeeded, 14};
}  // namespace

CampaignSection CampaignSection::fromRow(const TableRow& row) {
    // The values fill the struct in the order its members are declared, so reordering the members
    // would silently mix up the cells. The last cell holds a list of numbers, the monster ids.
    return {row.integer(0), row.integer(1), row.integer(2), row.flag(3), row.integers(4)};
}

CampaignPoint CampaignPoint::fromRow(const TableRow& row) {
    // The fourteen cells do not include progress, which starts at 0 and is set later.
    CampaignPoint p;
    p.pointId = row.integer(0);
    p.mapId = row.integer(1);
    p.pointName = row.text(2);
    p.icon = row.integer(3);
    p.positionX = row.integer(4);
    p.positionY = row.integer(5);
    p.bg1Col = row.integer(6);
    p.bg1Row = row.integer(7);
    p.bg2Col = row.integer(8);
    p.bg2Row = row.integer(9);
    p.bg1Width = row.integer(10);
    p.bg1Height = row.integer(11);
    p.bg2Width = row.integer(12);
    p.bg2Height = row.integer(13);
    return p;
}

CampaignDataMgr& CampaignDataMgr::instance() {
    static CampaignDataMgr manager;
    return manager;
}

CampaignDataMgr::CampaignDataMgr() : sections_(kSectionTable), points_(kPointTable) {}

bool CampaignDataMgr::loadFromFile() {
    // The two tables load independently, so the points are read whatever happens to the sections.
    sections_.loadFromFile();
    return points_.loadFromFile();
}

const CampaignSection* CampaignDataMgr::getCampaignSectionByNumId(int numId) const {
    return sections_.store().first([=](const CampaignSection& s) { return s.numId == numId; });
}

const CampaignPoint* CampaignDataMgr::getCampaignPointByPointId(int pointId) const {
    return points_.store().first([=](const CampaignPoint& p) { return p.pointId == pointId; });
}

const CampaignPoint* CampaignDataMgr::getCampaignPointByNumId(int numId) const {
    // Two steps: the number finds the section, then its pointId finds the point. Null comes back
    // when either one is missing, so a caller cannot tell the two cases apart.
    const CampaignSection* section = getCampaignSectionByNumId(numId);
    return section != nullptr ? getCampaignPointByPointId(section->pointId) : nullptr;
}

const CampaignPoint* CampaignDataMgr::getCampaignPointByMapId(int mapId) const {
    return points_.store().first([=](const CampaignPoint& p) { return p.mapId == mapId; });
}

std::vector<CampaignPoint> CampaignDataMgr::getCampaignPointsByMapId(int mapId) const {
    // Returns copies of all points on the map, in contrast to the single pointer of
    // getCampaignPointByMapId. Changing progress in the result does not change the stored points.
    return points_.store().every([=](const CampaignPoint& p) { return p.mapId == mapId; });
}

void CampaignDataMgr::printSection() const {
    engine::logDebug("=====printSection");
    for (const CampaignSection& s : sections_.store().all())
        engine::logDebug("Num_Id=%d,point_id=%d,section_id=%d,Key_points=%d", s.numId, s.pointId, s.sectionId,
                         s.keyPoints ? 1 : 0);
}

void CampaignDataMgr::printPoint() const {
    engine::logDebug("======printPoint");
    for (const CampaignPoint& p : points_.store().all())
        engine::logDebug(
            "point_ID=%d,map_id=%d,point_name=%s,icon=%d,position_x=%d,position_y=%d,bg_1_col=%d,bg_1_row=%d,"
            "bg_2_col=%d,bg_2_row=%d",
            p.pointId, p.mapId, p.pointName.c_str(), p.icon, p.positionX, p.positionY, p.bg1Col, p.bg1Row, p.bg2Col,
            p.bg2Row);
}
