/*
 * Maps upper-case STEP entity names to the node table and its CamelCase spelling. The table stays
 * in order by the upper-case spelling, not by its own CamelCase text, so that a binary search can
 * fold each entry to upper case as it compares. The two orders differ: "IfcElectricalElement"
 * comes before "IfcElectricAppliance" because 'L' sorts before 'P', while in plain byte order 'a'
 * (0x61) sorts after 'A' (0x41). Any entry added out of this order can make lookups miss. Names
 * not in the table still get a spelling by the fallback rule.
 */
#include "entity_names.h"

#include <algorithm>
#include <iterator>

namespace ifc {
namespace {

// Sorted by the upper-case spelling, which is how it is searched.
constexpr NodeEntity node_entities[] = {
    {"IfcActuator", NodeKind::element},
    {"IfcAirTerminal", NodeKind::element},
    {"IfcAirTerminalBox", NodeKind::element},
    {"IfcAirToAirHeatRecovery", NodeKind::element},
    {"IfcAlarm", NodeKind::element},
    {"IfcAlignment", NodeKind::product},
    {"IfcAlignmentCant", NodeKind::product},
    {"IfcAlignmentHorizontal", NodeKind::product},
    {"IfcAlignmentSegment", NodeKind::product},
    {"IfcAlignmentVertical", NodeKind::product},
    {"IfcAnnotation", NodeKind::product},
    {"IfcAudioVisualAppliance", NodeKind::element},
    {"IfcBeam", NodeKind::element},
    {"IfcBeamStandardCase", NodeKind::element},
    {"IfcBearing", NodeKind::element},
    {"IfcBoiler", NodeKind::element},
    {"IfcBorehole", NodeKind::element},
    {"IfcBridge", NodeKind::spatial},
    {"IfcBridgePart", NodeKind::spatial},
    {"IfcBuilding", NodeKind::spatial},
    {"IfcBuildingElementPart", NodeKind::element},
    {"IfcBuildingElementProxy", NodeKind::element},
    {"IfcBuildingStorey", NodeKind::spatial},
    {"IfcBuiltElement", NodeKind::element},
    {"IfcBurner", NodeKind::element},
    {"IfcCableCarrierFitting", NodeKind::element},
    {"IfcCableCarrierSegment", NodeKind::element},
    {"IfcCableFitting", NodeKind::element},
    {"IfcCableSegment", NodeKind::element},
    {"IfcCaissonFoundation", NodeKind::element},
    {"IfcChamferEdgeFeature", NodeKind::element},
    {"IfcChiller", NodeKind::element},
    {"IfcChimney", NodeKind::element},
    {"IfcCivilElement", NodeKind::element},
    {"IfcCoil", NodeKind::element},
    {"IfcColumn", NodeKind::element},
    {"IfcColumnStandardCase", NodeKind::element},
    {"IfcCommunicationsAppliance", NodeKind::element},
    {"IfcCompressor", NodeKind::element},
    {"IfcCondenser", NodeKind::element},
    {"IfcController", NodeKind::element},
    {"IfcConveyorSegment", NodeKind::element},
    {"IfcCooledBeam", NodeKind::element},
    {"IfcCoolingTower", NodeKind::element},
    {"IfcCourse", NodeKind::element},
    {"IfcCovering", NodeKind::element},
    {"IfcCurtainWall", NodeKind::element},
    {"IfcDamper", NodeKind::element},
    {"IfcDeepFoundation", NodeKind::element},
    {"IfcDiscreteAccessory", NodeKind::element},
    {"IfcDistributionBoard", NodeKind::element},
    {"IfcDistributionChamberElement", NodeKind::element},
    {"IfcDistributionControlElement", NodeKind::element},
    {"IfcDistributionElement", NodeKind::element},
    {"IfcDistributionFlowElement", NodeKind::element},
    {"IfcDistributionPort", NodeKind::product},
    {"IfcDoor", NodeKind::element},
    {"IfcDoorStandardCase", NodeKind::element},
    {"IfcDuctFitting", NodeKind::element},
    {"IfcDuctSegment", NodeKind::element},
    {"IfcDuctSilencer", NodeKind::element},
    {"IfcEarthworksCut", NodeKind::element},
    {"IfcEarthworksElement", NodeKind::element},
    {"IfcEarthworksFill", NodeKind::element},
    {"IfcEdgeFeature", NodeKind::element},
    {"IfcElectricalElement", NodeKind::element},
    {"IfcElectricAppliance", NodeKind::element},
    {"IfcElectricDistributionBoard", NodeKind::element},
    {"IfcElectricDistributionPoint", NodeKind::element},
    {"IfcElectricFlowStorageDevice", NodeKind::element},
    {"IfcElectricFlowTreatmentDevice", NodeKind::element},
    {"IfcElectricGenerator", NodeKind::element},
    {"IfcElectricMotor", NodeKind::element},
    {"IfcElectricTimeControl", NodeKind::element},
    {"IfcElementAssembly", NodeKind::element},
    {"IfcEnergyConversionDevice", NodeKind::element},
    {"IfcEngine", NodeKind::element},
    {"IfcEquipmentElement", NodeKind::element},
    {"IfcEvaporativeCooler", NodeKind::element},
    {"IfcEvaporator", NodeKind::element},
    {"IfcExternalSpatialElement", NodeKind::spatial},
    {"IfcFacility", NodeKind::spatial},
    {"IfcFacilityPart", NodeKind::spatial},
    {"IfcFacilityPartCommon", NodeKind::spatial},
    {"IfcFan", NodeKind::element},
    {"IfcFastener", NodeKind::element},
    {"IfcFilter", NodeKind::element},
    {"IfcFireSuppressionTerminal", NodeKind::element},
    {"IfcFlowController", NodeKind::element},
    {"IfcFlowFitting", NodeKind::element},
    {"IfcFlowInstrument", NodeKind::element},
    {"IfcFlowMeter", NodeKind::element},
    {"IfcFlowMovingDevice", NodeKind::element},
    {"IfcFlowSegment", NodeKind::element},
    {"IfcFlowStorageDevice", NodeKind::element},
    {"IfcFlowTerminal", NodeKind::element},
    {"IfcFlowTreatmentDevice", NodeKind::element},
    {"IfcFooting", NodeKind::element},
    {"IfcFurnishingElement", NodeKind::element},
    {"IfcFurniture", NodeKind::element},
    {"IfcGeographicElement", NodeKind::element},
    {"IfcGeomodel", NodeKind::element},
    {"IfcGeoslice", NodeKind::element},
    {"IfcGeotechnicalStratum", NodeKind::element},
    {"IfcGrid", NodeKind::product},
    {"IfcHeatExchanger", NodeKind::element},
    {"IfcHumidifier", NodeKind::element},
    {"IfcImpactProtectionDevice", NodeKind::element},
    {"IfcInterceptor", NodeKind::element},
    {"IfcJunctionBox", NodeKind::element},
    {"IfcKerb", NodeKind::element},
    {"IfcLamp", NodeKind::element},
    {"IfcLightFixture", NodeKind::element},
    {"IfcLinearElement", NodeKind::product},
    {"IfcLinearPositioningElement", NodeKind::product},
    {"IfcLiquidTerminal", NodeKind::element},
    {"IfcMarineFacility", NodeKind::spatial},
    {"IfcMarinePart", NodeKind::spatial},
    {"IfcMechanicalFastener", NodeKind::element},
    {"IfcMedicalDevice", NodeKind::element},
    {"IfcMember", NodeKind::element},
    {"IfcMemberStandardCase", NodeKind::element},
    {"IfcMobileTelecommunicationsAppliance", NodeKind::element},
    {"IfcMooringDevice", NodeKind::element},
    {"IfcMotorConnection", NodeKind::element},
    {"IfcNavigationElement", NodeKind::element},
    {"IfcOpeningElement", NodeKind::element},
    {"IfcOpeningStandardCase", NodeKind::element},
    {"IfcOutlet", NodeKind::element},
    {"IfcPavement", NodeKind::element},
    {"IfcPile", NodeKind::element},
    {"IfcPipeFitting", NodeKind::element},
    {"IfcPipeSegment", NodeKind::element},
    {"IfcPlate", NodeKind::element},
    {"IfcPlateStandardCase", NodeKind::element},
    {"IfcProject", NodeKind::project},
    {"IfcProjectionElement", NodeKind::element},
    {"IfcProtectiveDevice", NodeKind::element},
    {"IfcProtectiveDeviceTrippingUnit", NodeKind::element},
    {"IfcProxy", NodeKind::proxy},
    {"IfcPump", NodeKind::element},
    {"IfcRail", NodeKind::element},
    {"IfcRailing", NodeKind::element},
    {"IfcRailway", NodeKind::spatial},
    {"IfcRailwayPart", NodeKind::spatial},
    {"IfcRamp", NodeKind::element},
    {"IfcRampFlight", NodeKind::element},
    {"IfcReferent", NodeKind::product},
    {"IfcReinforcedSoil", NodeKind::element},
    {"IfcReinforcingBar", NodeKind::element},
    {"IfcReinforcingMesh", NodeKind::element},
    {"IfcRoad", NodeKind::spatial},
    {"IfcRoadPart", NodeKind::spatial},
    {"IfcRoof", NodeKind::element},
    {"IfcRoundedEdgeFeature", NodeKind::element},
    {"IfcSanitaryTerminal", NodeKind::element},
    {"IfcSensor", NodeKind::element},
    {"IfcShadingDevice", NodeKind::element},
    {"IfcSign", NodeKind::element},
    {"IfcSignal", NodeKind::element},
    {"IfcSite", NodeKind::spatial},
    {"IfcSlab", NodeKind::element},
    {"IfcSlabElementedCase", NodeKind::element},
    {"IfcSlabStandardCase", NodeKind::element},
    {"IfcSolarDevice", NodeKind::element},
    {"IfcSpace", NodeKind::spatial},
    {"IfcSpaceHeater", NodeKind::element},
    {"IfcSpatialZone", NodeKind::spatial},
    {"IfcStackTerminal", NodeKind::element},
    {"IfcStair", NodeKind::element},
    {"IfcStairFlight", NodeKind::element},
    {"IfcStructuralCurveAction", NodeKind::product},
    {"IfcStructuralCurveConnection", NodeKind::product},
    {"IfcStructuralCurveMember", NodeKind::product},
    {"IfcStructuralCurveMemberVarying", NodeKind::product},
    {"IfcStructuralCurveReaction", NodeKind::product},
    {"IfcStructuralLinearAction", NodeKind::product},
    {"IfcStructuralLinearActionVarying", NodeKind::product},
    {"IfcStructuralPlanarAction", NodeKind::product},
    {"IfcStructuralPlanarActionVarying", NodeKind::product},
    {"IfcStructuralPointAction", NodeKind::product},
    {"IfcStructuralPointConnection", NodeKind::product},
    {"IfcStructuralPointReaction", NodeKind::product},
    {"IfcStructuralSurfaceAction", NodeKind::product},
    {"IfcStructuralSurfaceConnection", NodeKind::product},
    {"IfcStructuralSurfaceMember", NodeKind::product},
    {"IfcStructuralSurfaceMemberVarying", NodeKind::product},
    {"IfcStructuralSurfaceReaction", NodeKind::product},
    {"IfcSurfaceFeature", NodeKind::element},
    {"IfcSwitchingDevice", NodeKind::element},
    {"IfcSystemFurnitureElement", NodeKind::element},
    {"IfcTank", NodeKind::element},
    {"IfcTendon", NodeKind::element},
    {"IfcTendonAnchor", NodeKind::element},
    {"IfcTendonConduit", NodeKind::element},
    {"IfcTrackElement", NodeKind::element},
    {"IfcTransformer", NodeKind::element},
    {"IfcTransportElement", NodeKind::element},
    {"IfcTubeBundle", NodeKind::element},
    {"IfcUnitaryControlElement", NodeKind::element},
    {"IfcUnitaryEquipment", NodeKind::element},
    {"IfcValve", NodeKind::element},
    {"IfcVehicle", NodeKind::element},
    {"IfcVibrationIsolator", NodeKind::element},
    {"IfcVirtualElement", NodeKind::element},
    {"IfcVoidingFeature", NodeKind::element},
    {"IfcWall", NodeKind::element},
    {"IfcWallElementedCase", NodeKind::element},
    {"IfcWallStandardCase", NodeKind::element},
    {"IfcWasteTerminal", NodeKind::element},
    {"IfcWindow", NodeKind::element},
    {"IfcWindowStandardCase", NodeKind::element},
};

// Only the CamelCase side is folded to upper case, so `upper` must already be upper case:
// "IfcWall" matches "IFCWALL" but not "IfcWall", because 'f' is compared with 'f' folded to 'F'.
bool equal_upper(std::string_view camel, std::string_view upper) {
    if (camel.size() != upper.size()) return false;
    // The lengths were checked just above, so indexing `upper[i]` stays in range.
    for (std::size_t i = 0; i < camel.size(); ++i) {
        char c = camel[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != upper[i]) return false;
    }
    return true;
}

// This gives the table's order: `camel` folded to upper case, compared byte by byte against
// `upper`. Bytes compare as unsigned, so any byte above 127 sorts after all ASCII letters. Only
// ASCII a to z are folded.
bool less_upper(std::string_view camel, std::string_view upper) {
    std::size_t n = std::min(camel.size(), upper.size());
    for (std::size_t i = 0; i < n; ++i) {
        char c = camel[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        // The first differing byte decides the order; later bytes are never looked at.
        if (c != upper[i]) return static_cast<unsigned char>(c) < static_cast<unsigned char>(upper[i]);
    }
    // If one name is a prefix of the other, the shorter sorts first, so "IFCBEAM" comes before
    // "IFCBEAMSTANDARDCASE" and both can be found.
    return camel.size() < upper.size();
}

}  // namespace

const NodeEntity* find_node_entity(std::string_view upper_name) {
    // lower_bound finds the first entry not less than the name. For "IFCWALLX",
    // "IFCWALLSTANDARDCASE" is less ('S' < 'X') but "IFCWASTETERMINAL" is not ('S' > 'L' at the
    // sixth letter), so the search lands there.
    auto it = std::lower_bound(std::begin(node_entities), std::end(node_entities), upper_name,
                               [](const NodeEntity& e, std::string_view u) { return less_upper(e.name, u); });
    // The search can stop on a neighbouring entry or on the end, so it must be followed by an
    // exact check. A name in lower or mixed case never matches, because `upper_name` is not
    // folded. The pointer refers to the static table and stays valid for the whole run.
    if (it != std::end(node_entities) && equal_upper(it->name, upper_name)) return &*it;
    return nullptr;
}

std::string camel_case_entity(std::string_view upper_name) {
    // A table hit returns its exact spelling, word boundaries included, e.g. "IFCWALLSTANDARDCASE"
    // gives "IfcWallStandardCase".
    if (const NodeEntity* e = find_node_entity(upper_name)) return std::string(e->name);
    // "IFCFOOBAR" -> "IfcFoobar": the word boundaries are not in the name.
    std::string out(upper_name);
    // `keep` marks the letter after an "IFC" prefix, which stays upper case. The prefix check is
    // case-sensitive: "ifcwallx" gets `keep` 0 and becomes "Ifcwallx". An empty or short name
    // fails the compare, the loop below does nothing for empty input, and "" is returned.
    std::size_t keep = out.compare(0, 3, "IFC") == 0 ? 3 : 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        char& c = out[i];
        // When `keep` is 0 both tests pick position 0, so only the first letter is upper case:
        // "FOOBAR" becomes "Foobar".
        bool upper = i == 0 || i == keep;
        // Letters at the kept positions are raised as well, so input that is not upper case still
        // starts with an upper-case letter.
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        // Every other ASCII letter is lowered. Digits, underscores and non-ASCII bytes pass
        // through unchanged: "IFCFOO2BAR" gives "IfcFoo2bar".
        if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace ifc
