#pragma once

#include <string>
#include <vector>

#include "data/table/DataTable.h"

// One step of the campaign ("campaign_section.csv", no heading line).
struct CampaignSection {
    int numId = 0;
    int pointId = 0;
    int sectionId = 0;
    bool keyPoints = false;
    std::vector<int> monsterIds;
    static CampaignSection fromRow(const TableRow& row);
};

// One point of the campaign map ("campaign_point.csv", no heading line).
struct CampaignPoint {
    int pointId = 0, mapId = 0;
    std::string pointName;
    int icon = 0, positionX = 0, positionY = 0;
    int bg1Col = 0, bg1Row = 0, bg2Col = 0, bg2Row = 0;
    int bg1Width = 0, bg1Height = 0, bg2Width = 0, bg2Height = 0;
    int progress = 0;  // set by the campaign state
    static CampaignPoint fromRow(const TableRow& row);
};

// The campaign's sections in running order and its map points. Both tables need exactly their cell counts.
class CampaignDataMgr {
public:
    static CampaignDataMgr& instance();
    bool loadFromFile();
    bool arrayToSectionData(const TableReader::Rows& rows) { return sections_.arrayToData(rows); }
    bool arrayToPointData(const TableReader::Rows& rows) { return points_.arrayToData(rows); }
    const std::vector<CampaignSection>& getSections() const { return sections_.store().all(); }
    std::vector<CampaignPoint>& getPoints() { return points_.store().all(); }
    const CampaignSection* getCampaignSectionByNumId(int numId) const;
    const CampaignPoint* getCampaignPointByPointId(int pointId) const;
    const CampaignPoint* getCampaignPointByNumId(int numId) const;
    const CampaignPoint* getCampaignPointByMapId(int mapId) const;
    std::vector<CampaignPoint> getCampaignPointsByMapId(int mapId) const;
    void printSection() const;
    void printPoint() const;

private:
    CampaignDataMgr();
    DataTable<CampaignSection> sections_;
    DataTable<CampaignPoint> points_;
};
