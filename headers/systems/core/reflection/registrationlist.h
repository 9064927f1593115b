/*
 * Holds two tables and their enumerator lists as macros that take other macros as arguments, so
 * including it produces no code until a caller expands a table. The caller passes a BUILT and a
 * PENDING macro, both required even while each row is BUILT, and every row becomes one call in
 * table order. An enumeration row hands over a type and the name of its list, which BUILT expands
 * again with a VALUE macro of its own. A class row hands over a link-table range and a function.
 * Types, functions and VESPER_KEY_CODES are looked up where a table is expanded, so they must be
 * visible there.
 */
#pragma once

// The registration list: every enumeration with enumerators and every reflected class, in the
// one order in which RTTISystem::RegisterAllTypes registers them (registeralltypes.cpp).
// Enumerator names are the text of enumeration values in levels, archetypes and settings, and
// the class rows fix the positions of the engine link table that the plug-in reads, so the
// order, the names and the positions change only together with the plug-in.
//
// A row is BUILT or PENDING. A PENDING row stands for a class (or an enumeration nested in one)
// that the code does not have yet: it registers nothing and its range of the link table stays
// unwritten, so no position depends on which classes exist. To build a row, the class's change
//   1. writes the class's block: a function void Block(RegistrationRun&) that registers the
//      class with ClassRegistrar, its bases and its items in the order and with the marks of its
//      list, for example a static member of the subsystem's registration struct (the struct is
//      the class's friend where private members are registered);
//   2. turns PENDING(Class, first, end) into BUILT(Class, first, end, Struct::Block) here, and an
//      enumeration nested in it from PENDING to BUILT;
//   3. includes the header that declares the block and the class in registeralltypes.cpp.
// The registration tests then check the block against its row and the golden listing at once.

// [SECTION] Enumerators: (name, value) in registration order

#define VESPER_ENUMERATORS_AC_LEVELREFERENCE(VALUE) VALUE(ACLVL_ONE, 0) VALUE(ACLVL_TWO, 1) \
    VALUE(ACLVL_THREE, 2) VALUE(ACLVL_FOUR, 3) VALUE(ACLVL_FIVE, 4) VALUE(ACLVL_NONE, 5)
// VALUE is a parameter here, replaced by whatever two-argument macro the caller passes. The calls
// stand side by side with no comma or semicolon between them, so the caller's macro has to bring
// its own separator. With a macro that yields "name = number;", this list becomes "NOBLEND = 0;
// CURRENT = 1; TRANSITION = 2;".
#define VESPER_ENUMERATORS_AnimationBlendState(VALUE) VALUE(NOBLEND, 0) VALUE(CURRENT, 1) VALUE(TRANSITION, 2)
// One enumerator is enough for a list, and it goes through the same expansion as the longer ones.
// SoundEvent has an enumerator of the same spelling, so code generated from the rows has to
// qualify the name with its type, as in AnimationEvent::unused, which C++ accepts for scoped and
// unscoped enumerations alike.
#define VESPER_ENUMERATORS_AnimationEvent(VALUE) VALUE(unused, 0)
// The backslash has to be the very last character of a continued line, and the last line of a list
// must not have one, or the next #define would be swallowed into this one. A // comment cannot
// stand between the lines either: splicing happens before comments are removed, so the comment
// would take in the rest of the list.
#define VESPER_ENUMERATORS_ButtonState(VALUE) VALUE(Default, 0) VALUE(Hover, 1) VALUE(Active, 2) \
    VALUE(Disabled, 3)
// The digit in a name is not its number. SCENE is 0, so SCENE2 is 1, SCENE3 is 2 and SCENE4 is 3,
// and GAME follows with 4. An index worked out from the digit would be one too high.
#define VESPER_ENUMERATORS_COLBUFTYPE(VALUE) VALUE(SCENE, 0) VALUE(SCENE2, 1) VALUE(SCENE3, 2) VALUE(SCENE4, 3) \
    VALUE(GAME, 4) VALUE(FULLSCREEN, 5)
// Numbers have a meaning only together with their type: FREE is 2 here, while Free in
// EditorSceneWindow::ViewType is 0. The names differ in case as well, and both the preprocessor
// and C++ treat them as different identifiers.
#define VESPER_ENUMERATORS_CameraFollowMode(VALUE) VALUE(FOLLOW, 0) VALUE(ELASTIC, 1) VALUE(FREE, 2) \
    VALUE(PARALLEL, 3)
// This is a separate enumeration from CameraFollowMode, and a number of one must not be read as
// the other: 1 is DIRECTED here and ELASTIC there. DEFAULT is 0, so a value-initialised
// CameraMode{} is DEFAULT.
#define VESPER_ENUMERATORS_CameraMode(VALUE) VALUE(DEFAULT, 0) VALUE(DIRECTED, 1) VALUE(STRETCHY, 2)
// A macro name cannot contain "::", so the nested type Debug::Type is written with an underscore
// in the name of its list. The row in the enumeration table joins the two again by passing
// Debug::Type as the type. Naming a nested type needs the full definition of Debug where the table
// is expanded; a forward declaration of the class is not enough.
#define VESPER_ENUMERATORS_Debug_Type(VALUE) VALUE(Message, 0) VALUE(Warning, 1) VALUE(Error, 2)
// Nothing in the macro itself ties these numbers to the enum declaration, so a change to one has
// to be made in the other too. If the enum swapped its two enumerators and this list did not, the
// list would still pair LocalPosition with 0 while the code used 1 for it.
#define VESPER_ENUMERATORS_DrawMode(VALUE) VALUE(LocalPosition, 0) VALUE(ScreenPosition, 1)
// One class can own several nested enumerations, and each gets a list and a row of its own.
// EditorCustomToolWindow has this one and ToolMode. Both use the numbers 0 and 1, so a 1 is Axis
// in this list and Edit in the other.
#define VESPER_ENUMERATORS_EditorCustomToolWindow_ConstraintType(VALUE) VALUE(Sphere, 0) VALUE(Axis, 1)
// Enumeration rows carry no first and end position, so they take no room in the link table. Adding
// a third enumerator here would leave the range 8944 to 8952 of EditorCustomToolWindow, and every
// range after it, where it is.
#define VESPER_ENUMERATORS_EditorCustomToolWindow_ToolMode(VALUE) VALUE(Create, 0) VALUE(Edit, 1)
// The names fall into two runs: those that begin with Window hold 0 to 6 and those that begin with
// Button hold 7 to 9. A comparison such as value >= 7 therefore separates them, but only as long
// as the runs stay unbroken. Another Window name put at the end of its run would take 7 and push
// the three Button names to 8, 9 and 10.
#define VESPER_ENUMERATORS_EditorDragDropSystem_DragDropType(VALUE) VALUE(Window, 0) VALUE(WindowButton, 1)    \
    VALUE(WindowGameObject, 2) VALUE(WindowComponent, 3) VALUE(WindowArchetype, 4) VALUE(WindowProjectFile, 5) \
    VALUE(WindowScene, 6) VALUE(ButtonGameObject, 7) VALUE(ButtonComponent, 8) VALUE(ButtonAsset, 9)
// The list runs from 0 to 2, one shorter than that of HeapSortType in the same class. A 3, which
// is Usage there, has no enumerator here.
#define VESPER_ENUMERATORS_EditorProfilerWindow_FunctionSortType(VALUE) VALUE(FunctionName, 0) \
    VALUE(SelfTime, 1) VALUE(TotalTime, 2)
// The two sort enumerations do not line up by meaning of their numbers: TotalSize is 2 here and
// TotalTime is 2 in FunctionSortType, but 1 is Count here and SelfTime there. Each number has to
// be converted with the list of its own type.
#define VESPER_ENUMERATORS_EditorProfilerWindow_HeapSortType(VALUE) VALUE(ClassName, 0) VALUE(Count, 1) \
    VALUE(TotalSize, 2) VALUE(Usage, 3)
// Sixteen names with the numbers 0 to 15. Others is 0, so a value-initialised file type is Others
// and not Any, which closes the list with 15. Model and Fbx are separate entries, 2 and 3, so a
// test for one does not take in the other. A type inserted before Any changes the number of Any,
// and code or data that holds the number 15 would then mean the new entry.
#define VESPER_ENUMERATORS_EditorProjectSystem_FileTypes(VALUE) VALUE(Others, 0) VALUE(Folder, 1)        \
    VALUE(Model, 2) VALUE(Fbx, 3) VALUE(Texture, 4) VALUE(RawImage, 5) VALUE(Font, 6) VALUE(Shader, 7)   \
    VALUE(Audio, 8) VALUE(Level, 9) VALUE(Archetype, 10) VALUE(Cpp, 11) VALUE(Header, 12) VALUE(LUT, 13) \
    VALUE(SkyBox, 14) VALUE(Any, 15)
// The numbers also work as two bits: NonGhost is 1, Ghost is 2, and Both is 1 | 2 = 3, with None
// as no bit at all. For example (value & 2) != 0 holds for Ghost and Both and fails for None and
// NonGhost. Renumbering the list or inserting a name would break that relation. Most lists here
// merely count up and cannot be combined this way.
#define VESPER_ENUMERATORS_EditorSceneWindow_DrawCollider(VALUE) VALUE(None, 0) VALUE(NonGhost, 1) \
    VALUE(Ghost, 2) VALUE(Both, 3)
// The owning class is part of the macro name because short nested names such as Tool, Type or
// State can occur in several classes. Two lists under one macro name would be a redefinition with
// different contents, which the preprocessor does not accept.
#define VESPER_ENUMERATORS_EditorSceneWindow_Tool(VALUE) VALUE(Move, 0) VALUE(Select, 1)
// All is the last name, and since the list counts from 0 without a gap its number equals how many
// names stand before it: Free, Side, Top and Front hold 0 to 3, All holds 4. A loop from 0 up to
// but not including All visits these four. A further view placed after All would not be covered by
// such a loop.
#define VESPER_ENUMERATORS_EditorSceneWindow_ViewType(VALUE) VALUE(Free, 0) VALUE(Side, 1) VALUE(Top, 2) \
    VALUE(Front, 3) VALUE(All, 4)
// Twenty-three names with the numbers 0 to 22. They resemble the event classes of the class table
// but cannot be turned into class names by changing the first letter: keyEvent goes with the
// spelling KeyEvent, yet dblClickEvent stands beside a class DoubleClickEvent, and names such as
// animatedSpriteEvent have no class row of that spelling. An entry inserted in the middle raises
// every number after it, so inserting one before soundEvent would turn its 16 into 17.
#define VESPER_ENUMERATORS_EventType(VALUE) VALUE(none, 0) VALUE(keyEvent, 1) VALUE(charEvent, 2)      \
    VALUE(mouseWheelEvent, 3) VALUE(mouseMoveEvent, 4) VALUE(dblClickEvent, 5) VALUE(uiButtonEvent, 6) \
    VALUE(uiTextboxEvent, 7) VALUE(uiDropdownEvent, 8) VALUE(uiRadioButtonEvent, 9)                    \
    VALUE(animatedSpriteEvent, 10) VALUE(environmentalAnimationEvent, 11) VALUE(pauseEvent, 12)        \
    VALUE(undoEvent, 13) VALUE(subUndoEvent, 14) VALUE(updateEvent, 15) VALUE(soundEvent, 16)          \
    VALUE(uiSliderEvent, 17) VALUE(uiSliderOnReleaseEvent, 18) VALUE(observerDeathEvent, 19)           \
    VALUE(testEvent, 20) VALUE(cameraEvent, 21) VALUE(levelEvent, 22)
// The type is nested in FallingObject, which has a row of its own in the class table, from 9864 to
// 10096. The two rows are separate: the enumeration row registers the names of the state, and the
// class row has its block register the class. Removing or adding a state therefore does not touch
// that range.
#define VESPER_ENUMERATORS_FallingObject_FallingState(VALUE) VALUE(DEFAULT, 0) VALUE(TRIGGERED, 1) \
    VALUE(FALLING, 2)
// Static and Dynamic have the same numbers as in the two rigid body enumerations, 0 and 1, but
// those go on with Kinematic as 2. A body type cast to GameObjectType can therefore hold a number
// for which this list has no name.
#define VESPER_ENUMERATORS_GameObjectType(VALUE) VALUE(Static, 0) VALUE(Dynamic, 1)
// LANTERN is 0 here and 5 in GuideTargetData::GuideType. Both spellings are equal, so the type
// decides which number is meant, and a cast between the two enumerations does not keep the name.
#define VESPER_ENUMERATORS_GuideManager_GuideState(VALUE) VALUE(LANTERN, 0) VALUE(AVENNA, 1)
// Several names also occur in MovementState with other numbers: SWINGING is 3 and PULLING is 4
// here, against 5 and 6 there. A MovementState::SWINGING cast to this type would be 5, which is
// LANTERN, so a conversion has to go name by name.
#define VESPER_ENUMERATORS_GuideTargetData_GuideType(VALUE) VALUE(NONE, 0) VALUE(TARGET, 1) VALUE(VELOCITY, 2) \
    VALUE(SWINGING, 3) VALUE(PULLING, 4) VALUE(LANTERN, 5) VALUE(AWAY_FROM_WALL, 6) VALUE(STANDING, 7)
// The order is that of the enumeration and not that of the light classes. In the class table
// AmbientLight comes first and DirectionalLight, PointLight and SpotLight follow, while Ambient is
// the last enumerator here with 3. An index into one order cannot serve for the other.
#define VESPER_ENUMERATORS_LightsType(VALUE) VALUE(Directional, 0) VALUE(Point, 1) VALUE(Spot, 2) \
    VALUE(Ambient, 3)
// There is no entry for "no mesh": 0 is CUBE. A value-initialised MESHTYPE therefore looks exactly
// like a cube chosen on purpose, and code that has to tell the two apart needs a flag beside the
// value.
#define VESPER_ENUMERATORS_MESHTYPE(VALUE) VALUE(CUBE, 0) VALUE(SPHERE, 1) VALUE(PLANE, 2)
// Zero is IN_AIR and not IDLE, so a value-initialised state means airborne. The numbers do not
// sort the states by contact with the ground either: IDLE, WALKONLY and ON_GROUND hold 1 to 3,
// with IN_AIR below them and WALLRUNNING to DEAD above, so a test for these three needs both a
// lower and an upper bound.
#define VESPER_ENUMERATORS_MovementState(VALUE) VALUE(IN_AIR, 0) VALUE(IDLE, 1) VALUE(WALKONLY, 2)    \
    VALUE(ON_GROUND, 3) VALUE(WALLRUNNING, 4) VALUE(SWINGING, 5) VALUE(PULLING, 6) VALUE(FLOATING, 7) \
    VALUE(DEAD, 8)
// PULL comes before SWING here, 1 and 2, but MovementState and GuideTargetData::GuideType place
// SWINGING before PULLING. No fixed offset leads from one to the other: adding 4 to PULL gives 5,
// which is MovementState::SWINGING.
#define VESPER_ENUMERATORS_NodeSearchData_NodeType(VALUE) VALUE(NONE, 0) VALUE(PULL, 1) VALUE(SWING, 2)
// Ordered comparisons reach further than they seem to. A test such as state >= IN_RANGE takes in
// IN_RANGE and ACTIVE, 2 and 3, but also RELEASED with 4. Comparing against the single states
// avoids that and stays right when a state is added.
#define VESPER_ENUMERATORS_NodeState(VALUE) VALUE(DORMANT, 0) VALUE(IN_UI_RANGE, 1) VALUE(IN_RANGE, 2) \
    VALUE(ACTIVE, 3) VALUE(RELEASED, 4)
// The prefix belongs to the name, so the text of the first value is "P_CONE" and not "CONE".
// Sphere and plane have the same numbers as in MESHTYPE, 1 and 2, but 0 is a cone here and a cube
// there.
#define VESPER_ENUMERATORS_PARTICLE_SHAPE(VALUE) VALUE(P_CONE, 0) VALUE(P_SPHERE, 1) VALUE(P_PLANE, 2)
// The prefix is PS_ in this list and P_ in PARTICLE_SHAPE, and the numbers differ too: PS_SPHERE
// is 0 while P_SPHERE is 1. A spawn volume of 1 is a cuboid and must not be passed on as a shape,
// where 1 would be the sphere.
#define VESPER_ENUMERATORS_PARTICLE_SPAWN_VOLUME(VALUE) VALUE(PS_SPHERE, 0) VALUE(PS_CUBOID, 1)
// The enumeration rows stand in the byte order of their type names, in which capitals come before
// small letters. That is why PR_KEY_SETTING precedes PanelLayout: after the common P, "R" is 82
// and "a" is 97. An alphabetical sort that ignores case would swap them and so change the
// registration order.
#define VESPER_ENUMERATORS_PR_KEY_SETTING(VALUE) VALUE(PR_YVAL, 0) VALUE(PR_DIST, 1)
// Common words such as None are open to a clash with macros. If a header defines an object-like
// macro of that name before the table is expanded, the preprocessor replaces the word wherever the
// caller's VALUE uses it as an identifier. Where VALUE turns its parameter directly into a string
// with #, the original spelling is kept.
#define VESPER_ENUMERATORS_PanelLayout(VALUE) VALUE(None, 0) VALUE(Vertical, 1) VALUE(Horizontal, 2)
// Zero is the active mode and CTRL_DISABLED is 2, so the number must not be read as a truth value:
// a test for non-zero would be true for the overridden and the disabled mode and false for the
// active one.
#define VESPER_ENUMERATORS_PlayerControllerMode(VALUE) VALUE(CTRL_ACTIVE, 0) VALUE(CTRL_OVERRIDE, 1) \
    VALUE(CTRL_DISABLED, 2)
// The list covers the phases of a pull and has no entry for the absence of one. PULL_SHOOTING is
// 0, so a cleared value reads as the first phase, and whether a pull is going on at all has to be
// known from elsewhere.
#define VESPER_ENUMERATORS_PullState(VALUE) VALUE(PULL_SHOOTING, 0) VALUE(PULL_FLYING, 1) VALUE(PULL_LANDING, 2) \
    VALUE(PULL_LAUNCHING, 3)
// These names are values of RendererType and not classes. The class table has TextRenderer and
// Text3DRenderer, and neither SpriteText nor UIText has a row there.
#define VESPER_ENUMERATORS_RendererType(VALUE) VALUE(SpriteText, 0) VALUE(UIText, 1)
// The text matches the list for Rigidbody3D::BodyType3D, but the two are different C++ types, and
// each row pairs one type with one list. With separate lists, a body type can be added to one of
// them without giving the other an enumerator it does not have.
#define VESPER_ENUMERATORS_Rigidbody2D_BodyType2D(VALUE) VALUE(Static, 0) VALUE(Dynamic, 1) VALUE(Kinematic, 2)
// Because names and numbers agree with Rigidbody2D::BodyType2D, a cast between the two types keeps
// the meaning, for example Kinematic as 2. This holds only while both lists are changed alike.
#define VESPER_ENUMERATORS_Rigidbody3D_BodyType3D(VALUE) VALUE(Static, 0) VALUE(Dynamic, 1) VALUE(Kinematic, 2)
// This is the second nested enumeration of Rigidbody3D, and its row follows that of BodyType3D.
// The list has four names, so a 3 is Acceleration here and has no name among the body types.
#define VESPER_ENUMERATORS_Rigidbody3D_ForceMode(VALUE) VALUE(Force, 0) VALUE(Impulse, 1) \
    VALUE(VelocityChange, 2) VALUE(Acceleration, 3)
// _SDRSIZE closes the list as a count: the 23 names before it hold 0 to 22, and it holds 23. An
// array of _SDRSIZE elements therefore has one slot for each of them, and _SDRSIZE itself is one
// past the last valid index. A new type has to go before it and raise it to 24. It passes through
// VALUE like the others, so its name is registered too, and code that accepts a value read from
// text may meet 23.
#define VESPER_ENUMERATORS_SHADER_TYPE(VALUE) VALUE(SDR_DEF_MODEL, 0) VALUE(SDR_DIRLIGHT_MODEL, 1)               \
    VALUE(SDR_POINTLIGHT_MODEL, 2) VALUE(SDR_SPOTLIGHT_MODEL, 3) VALUE(SDR_AMBIENT_MODEL, 4) VALUE(SDR_LINES, 5) \
    VALUE(SDR_MODEL_NOLIGHT, 6) VALUE(SDR_SHADOW_MAP, 7) VALUE(SDR_SHADOW_CUBEMAP, 8) VALUE(SDR_CUBEMAP, 9)      \
    VALUE(SDR_FONT, 10) VALUE(SDR_SPRITE2D, 11) VALUE(SDR_HDR, 12) VALUE(SDR_PINGPONGBLUR, 13)                   \
    VALUE(SDR_PARTICLESDR, 14) VALUE(SDR_PARTICLESDR2, 15) VALUE(SDR_PARTICLEBLENDSDR, 16)                       \
    VALUE(SDR_SSAOMAKE, 17) VALUE(SDR_SSAOBLUR, 18) VALUE(SDR_INSTANCED, 19) VALUE(SDR_TRAILS, 20)               \
    VALUE(SDR_UVGEN, 21) VALUE(SDR_BAKED_MODEL, 22) VALUE(_SDRSIZE, 23)
// The numbers rise from Low to High, so quality >= Mid holds for Mid and High, 1 and 2. A finer
// step has to be inserted at its place for such comparisons to keep working, which changes the
// numbers above it.
#define VESPER_ENUMERATORS_SHADOWQUALITY(VALUE) VALUE(Low, 0) VALUE(Mid, 1) VALUE(High, 2)
// The first three numbers run parallel to ButtonState, with no hover as 0, hover as 1 and active
// as 2, but then the lists part: 3 is LeftHover here and Disabled there. Slider::State must not be
// handled with code written for ButtonState.
#define VESPER_ENUMERATORS_Slider_State(VALUE) VALUE(NotCurr, 0) VALUE(NodeHover, 1) VALUE(NodeActive, 2) \
    VALUE(LeftHover, 3) VALUE(RightHover, 4)
// Three similar spellings have to be kept apart: this enumeration SoundEvent, the class
// SoundsEvent with its link-table range from 22624 to 22632, and the enumerator
// EventType::soundEvent with the number 16.
#define VESPER_ENUMERATORS_SoundEvent(VALUE) VALUE(unused, 0)
// _NUM_TEX_TYPE is the count of the six names before it, which hold 0 to 5. It has to stay last
// and grow with the list: a seventh texture type takes 6 and the count becomes 7. As the highest
// number it is also one past the end of an array that has _NUM_TEX_TYPE elements.
#define VESPER_ENUMERATORS_TEXTURE_TYPE(VALUE) VALUE(_DIFFUSE, 0) VALUE(_SPECULAR, 1) VALUE(_EMISSIVE, 2) \
    VALUE(_NORMALS, 3) VALUE(_ALPHAS, 4) VALUE(_DISSOLVE, 5) VALUE(_NUM_TEX_TYPE, 6)
// Horizontal and vertical placements share one list, 0 to 2 and 3 to 4, so one value expresses one
// of them and not a pair. The numbers are no bit flags: CenterAlign | RightAlign is 1 | 2 = 3,
// which is TopAlign, and LeftAlign as 0 would vanish in any combination.
#define VESPER_ENUMERATORS_TextAlignment(VALUE) VALUE(LeftAlign, 0) VALUE(CenterAlign, 1) VALUE(RightAlign, 2) \
    VALUE(TopAlign, 3) VALUE(BottomAlign, 4)
// A list defined here registers nothing by itself; the row in the table below that names it makes
// the connection. An enumeration added to this section therefore needs both parts, and its row has
// to stand at the right place in the order. For another vibration, VALUE with the new name and the
// number 3 goes at the end, which leaves the numbers 0 to 2 as they are.
#define VESPER_ENUMERATORS_VibrationTemplates(VALUE) VALUE(NONE, 0) VALUE(LANDING, 1) VALUE(HOOK_IMPACT, 2)

// [SECTION] Enumerations: (type, enumerators); KeyCode's enumerators stand with it in keycode.h

#define VESPER_REGISTERED_ENUMERATIONS(BUILT, PENDING)                                                        \
    BUILT(AC_LEVELREFERENCE, VESPER_ENUMERATORS_AC_LEVELREFERENCE)                                            \
    BUILT(AnimationBlendState, VESPER_ENUMERATORS_AnimationBlendState)                                        \
    BUILT(AnimationEvent, VESPER_ENUMERATORS_AnimationEvent)                                                  \
    BUILT(ButtonState, VESPER_ENUMERATORS_ButtonState)                                                        \
    BUILT(COLBUFTYPE, VESPER_ENUMERATORS_COLBUFTYPE)                                                          \
    BUILT(CameraFollowMode, VESPER_ENUMERATORS_CameraFollowMode)                                              \
    BUILT(CameraMode, VESPER_ENUMERATORS_CameraMode)                                                          \
    BUILT(Debug::Type, VESPER_ENUMERATORS_Debug_Type)                                                         \
    BUILT(DrawMode, VESPER_ENUMERATORS_DrawMode)                                                              \
    BUILT(EditorCustomToolWindow::ConstraintType, VESPER_ENUMERATORS_EditorCustomToolWindow_ConstraintType) \
    BUILT(EditorCustomToolWindow::ToolMode, VESPER_ENUMERATORS_EditorCustomToolWindow_ToolMode)             \
    BUILT(EditorDragDropSystem::DragDropType, VESPER_ENUMERATORS_EditorDragDropSystem_DragDropType)           \
    BUILT(EditorProfilerWindow::FunctionSortType, VESPER_ENUMERATORS_EditorProfilerWindow_FunctionSortType) \
    BUILT(EditorProfilerWindow::HeapSortType, VESPER_ENUMERATORS_EditorProfilerWindow_HeapSortType)         \
    BUILT(EditorProjectSystem::FileTypes, VESPER_ENUMERATORS_EditorProjectSystem_FileTypes)                   \
    BUILT(EditorSceneWindow::DrawCollider, VESPER_ENUMERATORS_EditorSceneWindow_DrawCollider)               \
    BUILT(EditorSceneWindow::Tool, VESPER_ENUMERATORS_EditorSceneWindow_Tool)                               \
    BUILT(EditorSceneWindow::ViewType, VESPER_ENUMERATORS_EditorSceneWindow_ViewType)                       \
    BUILT(EventType, VESPER_ENUMERATORS_EventType)                                                            \
    BUILT(FallingObject::FallingState, VESPER_ENUMERATORS_FallingObject_FallingState)                         \
    BUILT(GameObjectType, VESPER_ENUMERATORS_GameObjectType)                                                  \
    BUILT(GuideManager::GuideState, VESPER_ENUMERATORS_GuideManager_GuideState)                               \
    BUILT(GuideTargetData::GuideType, VESPER_ENUMERATORS_GuideTargetData_GuideType)                           \
    BUILT(KeyCode, VESPER_KEY_CODES)                                                                          \
    BUILT(LightsType, VESPER_ENUMERATORS_LightsType)                                                          \
    BUILT(MESHTYPE, VESPER_ENUMERATORS_MESHTYPE)                                                              \
    BUILT(MovementState, VESPER_ENUMERATORS_MovementState)                                                    \
    BUILT(NodeSearchData::NodeType, VESPER_ENUMERATORS_NodeSearchData_NodeType)                               \
    BUILT(NodeState, VESPER_ENUMERATORS_NodeState)                                                            \
    BUILT(PARTICLE_SHAPE, VESPER_ENUMERATORS_PARTICLE_SHAPE)                                                  \
    BUILT(PARTICLE_SPAWN_VOLUME, VESPER_ENUMERATORS_PARTICLE_SPAWN_VOLUME)                                    \
    BUILT(PR_KEY_SETTING, VESPER_ENUMERATORS_PR_KEY_SETTING)                                                  \
    BUILT(PanelLayout, VESPER_ENUMERATORS_PanelLayout)                                                        \
    BUILT(PlayerControllerMode, VESPER_ENUMERATORS_PlayerControllerMode)                                      \
    BUILT(PullState, VESPER_ENUMERATORS_PullState)                                                            \
    BUILT(RendererType, VESPER_ENUMERATORS_RendererType)                                                      \
    BUILT(Rigidbody2D::BodyType2D, VESPER_ENUMERATORS_Rigidbody2D_BodyType2D)                                 \
    BUILT(Rigidbody3D::BodyType3D, VESPER_ENUMERATORS_Rigidbody3D_BodyType3D)                                 \
    BUILT(Rigidbody3D::ForceMode, VESPER_ENUMERATORS_Rigidbody3D_ForceMode)                                   \
    BUILT(SHADER_TYPE, VESPER_ENUMERATORS_SHADER_TYPE)                                                        \
    BUILT(SHADOWQUALITY, VESPER_ENUMERATORS_SHADOWQUALITY)                                                    \
    BUILT(Slider::State, VESPER_ENUMERATORS_Slider_State)                                                     \
    BUILT(SoundEvent, VESPER_ENUMERATORS_SoundEvent)                                                          \
    BUILT(TEXTURE_TYPE, VESPER_ENUMERATORS_TEXTURE_TYPE)                                                      \
    BUILT(TextAlignment, VESPER_ENUMERATORS_TextAlignment)                                                    \
    BUILT(VibrationTemplates, VESPER_ENUMERATORS_VibrationTemplates)                                         

// [SECTION] Classes: (class, first, end) gives the range of the class's link-table entries: the
// position of its first entry and the byte after its last (both the running position for a
// class without entries); a BUILT row adds the function that registers the class.

#define VESPER_REGISTERED_CLASSES(BUILT, PENDING)                                                                \
    BUILT(Action, 0, 32, LevelTypeRegistration::RegisterAction)                                                  \
    BUILT(AmbientLight, 32, 256, RendererTypeRegistration::RegisterAmbientLight)                                 \
    BUILT(AnimationBlendController, 256, 568, SceneTypeRegistration::RegisterAnimationBlendController)           \
    BUILT(AnimationController, 568, 584, ModelTypeRegistration::RegisterAnimationController)                     \
    BUILT(Announcer, 584, 624, SceneTypeRegistration::RegisterAnnouncer)                                         \
    BUILT(Archetype, 624, 704, SceneTypeRegistration::RegisterArchetype)                                         \
    BUILT(Asset, 704, 712, SceneTypeRegistration::RegisterAsset)                                                 \
    BUILT(AudioBank, 712, 800, AudioTypeRegistration::RegisterAudioBank)                                         \
    BUILT(AudioClip, 800, 888, AudioTypeRegistration::RegisterAudioClip)                                         \
    BUILT(AudioController, 888, 1080, LevelTypeRegistration::RegisterAudioController)                            \
    BUILT(AudioEvent, 1080, 1096, AudioTypeRegistration::RegisterAudioEvent)                                     \
    BUILT(AudioInstance, 1096, 1240, AudioTypeRegistration::RegisterAudioInstance)                               \
    BUILT(AudioListener, 1240, 1296, AudioTypeRegistration::RegisterAudioListener)                               \
    BUILT(AudioSource, 1296, 1928, AudioTypeRegistration::RegisterAudioSource)                                   \
    BUILT(AudioStudio, 1928, 1992, AudioTypeRegistration::RegisterAudioStudio)                                   \
    BUILT(BaseEvent, 1992, 1996, SceneTypeRegistration::RegisterBaseEvent)                                       \
    BUILT(Behaviour, 2000, 2384, SceneTypeRegistration::RegisterBehaviour)                                       \
    BUILT(BlendLayers, 2384, 2432, SceneTypeRegistration::RegisterBlendLayers)                                   \
    BUILT(BlendNode, 2432, 2492, ModelTypeRegistration::RegisterBlendNode)                                       \
    BUILT(BlendWeight, 2492, 2520, ModelTypeRegistration::RegisterBlendWeight)                                   \
    BUILT(BoneInfo, 2520, 2524, ModelTypeRegistration::RegisterBoneInfo)                                         \
    BUILT(BoxCollider, 2528, 2548, PhysicsTypeRegistration::RegisterBoxCollider)                                 \
    BUILT(ButterflyFlock, 2548, 2888, WorldTypeRegistration::RegisterButterflyFlock)                             \
    BUILT(ButterflyFlock::Butterfly, 2888, 2912, WorldTypeRegistration::RegisterButterflyFlockButterfly)         \
    BUILT(ButterflyMovement, 2912, 3104, WorldTypeRegistration::RegisterButterflyMovement)                       \
    BUILT(ButterflySpawn, 3104, 3464, WorldTypeRegistration::RegisterButterflySpawn)                             \
    BUILT(ButterflySpawn::Bfly, 3464, 3488, WorldTypeRegistration::RegisterButterflySpawnBfly)                   \
    BUILT(Button, 3488, 3712, CanvasTypeRegistration::RegisterButton)                                            \
    BUILT(ButtonTest, 3712, 4064, LevelTypeRegistration::RegisterButtonTest)                                     \
    BUILT(Camera, 4064, 4588, RendererTypeRegistration::RegisterCamera)                                          \
    BUILT(CameraEffects, 4588, 4928, PlayerTypeRegistration::RegisterCameraEffects)                              \
    BUILT(CameraEvent, 4928, 4932, SceneTypeRegistration::RegisterCameraEvent)                                   \
    BUILT(Canvas, 4932, 5104, CanvasTypeRegistration::RegisterCanvas)                                            \
    BUILT(CanvasWidget, 5104, 5624, CanvasTypeRegistration::RegisterCanvasWidget)                                \
    BUILT(CapsuleCollider, 5624, 5648, PhysicsTypeRegistration::RegisterCapsuleCollider)                         \
    BUILT(CharEvent, 5648, 5656, SceneTypeRegistration::RegisterCharEvent)                                       \
    BUILT(ChaseFlyerAI, 5656, 5824, WorldTypeRegistration::RegisterChaseFlyerAI)                                 \
    BUILT(ChaseFlyerAI::FlyerSaveState, 5824, 5848, WorldTypeRegistration::RegisterChaseFlyerAIFlyerSaveState)   \
    BUILT(ChaseLevel, 5848, 5912, WorldTypeRegistration::RegisterChaseLevel)                                     \
    BUILT(Checkbox, 5912, 6176, CanvasTypeRegistration::RegisterCheckbox)                                        \
    BUILT(Checkpoint, 6176, 6544, LevelTypeRegistration::RegisterCheckpoint)                                     \
    BUILT(ChildObjData, 6544, 6564, SceneTypeRegistration::RegisterChildObjData)                                 \
    BUILT(CinematicSequencer, 6564, 6648, LevelTypeRegistration::RegisterCinematicSequencer)                     \
    BUILT(CloudLayer, 6648, 6660, RenderComponentTypeRegistration::RegisterCloudLayer)                           \
    BUILT(CloudSimulatorComponent, 6664, 6880, RenderComponentTypeRegistration::RegisterCloudSimulatorComponent) \
    BUILT(Collider2D, 6880, 6944, PhysicsTypeRegistration::RegisterCollider2D)                                   \
    BUILT(Collider3D, 6944, 7016, PhysicsTypeRegistration::RegisterCollider3D)                                   \
    BUILT(ColourGradingLUT, 7016, 7068, RendererTypeRegistration::RegisterColourGradingLUT)                      \
    BUILT(ColourGradingTrigger, 7068, 7104, EnvironmentTypeRegistration::RegisterColourGradingTrigger)           \
    BUILT(Component, 7104, 7400, SceneTypeRegistration::RegisterComponent)                                       \
    BUILT(ConeShapeProperties, 7400, 7416, RenderComponentTypeRegistration::RegisterConeShapeProperties)         \
    BUILT(ConstPlayerOffset, 7416, 7560, PlayerTypeRegistration::RegisterConstPlayerOffset)                      \
    BUILT(CreditsController, 7560, 7588, MenuTypeRegistration::RegisterCreditsController)                        \
    BUILT(AvennaAnimController, 7588, 7776, PlayerTypeRegistration::RegisterAvennaAnimController)                \
    BUILT(AvennaHeadbandSimulator, 7776, 7952, PlayerTypeRegistration::RegisterAvennaHeadbandSimulator)          \
    BUILT(Debug, 7952, 8032, EngineTypeRegistration::RegisterDebug)                                              \
    BUILT(DialogueItem, 8032, 8056, DialogueTypeRegistration::RegisterDialogueItem)                              \
    BUILT(DialogueLine, 8056, 8208, DialogueTypeRegistration::RegisterDialogueLine)                              \
    BUILT(DialogueZone, 8208, 8600, DialogueTypeRegistration::RegisterDialogueZone)                              \
    BUILT(DirectionalLight, 8600, 8912, RendererTypeRegistration::RegisterDirectionalLight)                      \
    BUILT(DoubleClickEvent, 8912, 8920, SceneTypeRegistration::RegisterDoubleClickEvent)                         \
    BUILT(Dummy, 8920, 8928, InputTypeRegistration::RegisterDummy)                                               \
    BUILT(Edge, 8928, 8936, ModelTypeRegistration::RegisterEdge)                                                 \
    BUILT(EditorAnimationWindow, 8936, 8944, EditorTypeRegistration::RegisterEditorAnimationWindow)              \
    BUILT(EditorArchetypeWindow, 8944, 8944, EditorTypeRegistration::RegisterEditorArchetypeWindow)              \
    BUILT(EditorConsoleWindow, 8944, 8944, EditorTypeRegistration::RegisterEditorConsoleWindow)                  \
    BUILT(EditorCustomToolWindow, 8944, 8952, EditorTypeRegistration::RegisterEditorCustomToolWindow)            \
    BUILT(EditorDragDropSystem, 8952, 8956, EditorTypeRegistration::RegisterEditorDragDropSystem)                \
    BUILT(EditorDragDropSystem::TargetData, 8956, 8960, EditorTypeRegistration::RegisterEditorDragDropSystemTargetData) \
    BUILT(EditorFunctionViewerWindow, 8960, 8960, EditorTypeRegistration::RegisterEditorFunctionViewerWindow)    \
    BUILT(EditorGameWindow, 8960, 8960, EditorTypeRegistration::RegisterEditorGameWindow)                        \
    BUILT(EditorHelpWindow, 8960, 8960, EditorTypeRegistration::RegisterEditorHelpWindow)                        \
    BUILT(EditorHierarchyWindow, 8960, 8960, EditorTypeRegistration::RegisterEditorHierarchyWindow)              \
    BUILT(EditorInspectorWindow, 8960, 8960, EditorTypeRegistration::RegisterEditorInspectorWindow)              \
    BUILT(EditorMaterialEditorWindow, 8960, 8964, EditorTypeRegistration::RegisterEditorMaterialEditorWindow)    \
    BUILT(EditorProfilerWindow, 8964, 8976, EditorTypeRegistration::RegisterEditorProfilerWindow)                \
    BUILT(EditorProjectSystem, 8976, 8976, EditorTypeRegistration::RegisterEditorProjectSystem)                  \
    BUILT(EditorProjectWindow, 8976, 8984, EditorTypeRegistration::RegisterEditorProjectWindow)                  \
    BUILT(EditorSceneWindow, 8984, 9012, EditorTypeRegistration::RegisterEditorSceneWindow)                      \
    BUILT(EditorSceneWindow::SceneCamera, 9012, 9020, EditorTypeRegistration::RegisterEditorSceneWindowSceneCamera) \
    BUILT(EditorSceneWindow::SceneGizmo, 9020, 9032, EditorTypeRegistration::RegisterEditorSceneWindowSceneGizmo) \
    BUILT(EditorSettingWindow, 9032, 9032, EditorTypeRegistration::RegisterEditorSettingWindow)                  \
    BUILT(EditorWindow, 9032, 9060, EditorTypeRegistration::RegisterEditorWindow)                                \
    BUILT(EditorWindowLayout, 9060, 9160, EditorTypeRegistration::RegisterEditorWindowLayout)                    \
    BUILT(EditorWindowLayout::EditorLayoutIterator, 9160, 9168, EditorTypeRegistration::RegisterEditorWindowLayoutEditorLayoutIterator) \
    BUILT(EditorWindowLayout::EditorWindowNode, 9168, 9296, EditorTypeRegistration::RegisterEditorWindowLayoutEditorWindowNode) \
    BUILT(EditorWindowSystem, 9296, 9312, EditorTypeRegistration::RegisterEditorWindowSystem)                    \
    BUILT(EmissiveTrigger, 9312, 9536, LevelTypeRegistration::RegisterEmissiveTrigger)                           \
    BUILT(EngineConfig, 9536, 9548, EngineTypeRegistration::RegisterEngineConfig)                                \
    BUILT(Fade, 9548, 9864, EnvironmentTypeRegistration::RegisterFade)                                           \
    BUILT(FallingObject, 9864, 10096, WorldTypeRegistration::RegisterFallingObject)                              \
    BUILT(FirstPersonController, 10096, 10112, PlayerTypeRegistration::RegisterFirstPersonController)            \
    BUILT(FlightPathNode, 10112, 10132, WorldTypeRegistration::RegisterFlightPathNode)                           \
    BUILT(FogSetter, 10132, 10264, EnvironmentTypeRegistration::RegisterFogSetter)                               \
    BUILT(Font, 10264, 10312, RendererTypeRegistration::RegisterFont)                                            \
    BUILT(FunctionEvent, 10312, 10352, SceneTypeRegistration::RegisterFunctionEvent)                             \
    BUILT(GameEngine, 10352, 10412, EngineTypeRegistration::RegisterGameEngine)                                  \
    BUILT(GameObject, 10412, 11152, SceneTypeRegistration::RegisterGameObject)                                   \
    BUILT(Gamepad, 11152, 11264, InputTypeRegistration::RegisterGamepad)                                         \
    BUILT(Gamepad::ButtonData, 11264, 11272, InputTypeRegistration::RegisterGamepadButtonData)                   \
    BUILT(PrimoraClass, 11272, 11336, SceneTypeRegistration::RegisterPrimoraClass)                               \
    BUILT(GlobalAnnouncer, 11336, 11344, SceneTypeRegistration::RegisterGlobalAnnouncer)                         \
    BUILT(GraphicEngine, 11344, 12088, RendererTypeRegistration::RegisterGraphicEngine)                          \
    BUILT(GuideManager, 12088, 12552, WorldTypeRegistration::RegisterGuideManager)                               \
    BUILT(GuideManager::Boid, 12552, 12576, WorldTypeRegistration::RegisterGuideManagerBoid)                     \
    BUILT(GuideTargetData, 12576, 12608, PlayerTypeRegistration::RegisterGuideTargetData)                        \
    BUILT(ImageFade, 12608, 13056, EnvironmentTypeRegistration::RegisterImageFade)                               \
    BUILT(Input, 13056, 13528, InputTypeRegistration::RegisterInput)                                             \
    BUILT(InputProfile, 13528, 13688, InputTypeRegistration::RegisterInputProfile)                               \
    BUILT(InstanceTransform, 13688, 13708, RenderComponentTypeRegistration::RegisterInstanceTransform)           \
    BUILT(InstanceVolume, 13712, 13936, RenderComponentTypeRegistration::RegisterInstanceVolume)                 \
    BUILT(InstancedRenderer, 13936, 14172, RenderComponentTypeRegistration::RegisterInstancedRenderer)           \
    BUILT(InteractiveWidget, 14172, 14272, CanvasTypeRegistration::RegisterInteractiveWidget)                    \
    BUILT(KeyEvent, 14272, 14284, SceneTypeRegistration::RegisterKeyEvent)                                       \
    BUILT(Level, 14284, 14344, SceneTypeRegistration::RegisterLevel)                                             \
    BUILT(Level3Cinematics, 14344, 14416, LevelTypeRegistration::RegisterLevel3Cinematics)                       \
    BUILT(LevelEvent, 14416, 14424, SceneTypeRegistration::RegisterLevelEvent)                                   \
    BUILT(LevelEventAnnouncer, 14424, 14440, LevelTypeRegistration::RegisterLevelEventAnnouncer)                 \
    BUILT(LevelEventTrigger, 14440, 14544, LevelTypeRegistration::RegisterLevelEventTrigger)                     \
    BUILT(LevelScript, 14544, 14720, LevelTypeRegistration::RegisterLevelScript)                                 \
    BUILT(Light, 14720, 15180, RendererTypeRegistration::RegisterLight)                                          \
    BUILT(LightComponent, 15184, 15308, RenderComponentTypeRegistration::RegisterLightComponent)                 \
    BUILT(LineData, 15312, 15448, RendererTypeRegistration::RegisterLineData)                                    \
    BUILT(MainMenu, 15448, 15992, MenuTypeRegistration::RegisterMainMenu)                                        \
    BUILT(Materials, 15992, 16028, ModelTypeRegistration::RegisterMaterials)                                     \
    BUILT(MenuScripts, 16032, 16144, MenuTypeRegistration::RegisterMenuScripts)                                  \
    BUILT(Mesh, 16144, 16296, ModelTypeRegistration::RegisterMesh)                                               \
    BUILT(MeshBufferContainer, 16296, 16364, ModelTypeRegistration::RegisterMeshBufferContainer)                 \
    BUILT(MeshCollider, 16368, 16424, PhysicsTypeRegistration::RegisterMeshCollider)                             \
    BUILT(MeshInstance, 16424, 16436, RenderComponentTypeRegistration::RegisterMeshInstance)                     \
    BUILT(MeshInstanceBuffer, 16436, 16456, ModelTypeRegistration::RegisterMeshInstanceBuffer)                   \
    BUILT(MeshRenderer, 16456, 17296, SceneTypeRegistration::RegisterMeshRenderer)                               \
    BUILT(Meshfaces, 17296, 17304, ModelTypeRegistration::RegisterMeshfaces)                                     \
    BUILT(Model, 17304, 17672, ModelTypeRegistration::RegisterModel)                                             \
    BUILT(MotionPlayback, 17672, 17768, MotionTypeRegistration::RegisterMotionPlayback)                          \
    BUILT(MotionRecorder, 17768, 17868, MotionTypeRegistration::RegisterMotionRecorder)                          \
    BUILT(MouseMoveEvent, 17868, 17876, SceneTypeRegistration::RegisterMouseMoveEvent)                           \
    BUILT(MouseWheelEvent, 17876, 17884, SceneTypeRegistration::RegisterMouseWheelEvent)                         \
    BUILT(MtxInstance, 17884, 17892, ModelTypeRegistration::RegisterMtxInstance)                                 \
    BUILT(NodeHierarchy, 17892, 17912, ModelTypeRegistration::RegisterNodeHierarchy)                             \
    BUILT(NodeSearchData, 17912, 17936, PlayerTypeRegistration::RegisterNodeSearchData)                          \
    BUILT(Observer, 17936, 17948, SceneTypeRegistration::RegisterObserver)                                       \
    BUILT(ObserverDeathEvent, 17948, 17952, SceneTypeRegistration::RegisterObserverDeathEvent)                   \
    BUILT(Obstacle, 17952, 18160, WorldTypeRegistration::RegisterObstacle)                                       \
    BUILT(Panel, 18160, 18352, CanvasTypeRegistration::RegisterPanel)                                            \
    BUILT(ParticleEmitter, 18352, 18788, RenderComponentTypeRegistration::RegisterParticleEmitter)               \
    BUILT(ParticleEmitterVolume, 18792, 19248, RenderComponentTypeRegistration::RegisterParticleEmitterVolume)   \
    BUILT(ParticleRangeModifier, 19248, 19416, EnvironmentTypeRegistration::RegisterParticleRangeModifier)       \
    BUILT(PathStep, 19416, 19424, MotionTypeRegistration::RegisterPathStep)                                      \
    BUILT(PauseEvent, 19424, 19432, SceneTypeRegistration::RegisterPauseEvent)                                   \
    BUILT(PauseMenu, 19432, 19912, MenuTypeRegistration::RegisterPauseMenu)                                      \
    BUILT(PhysicsCast, 19912, 19944, PhysicsTypeRegistration::RegisterPhysicsCast)                               \
    BUILT(PlaneShapeProperties, 19944, 19944, RenderComponentTypeRegistration::RegisterPlaneShapeProperties)     \
    BUILT(PlayerCamera, 19944, 20808, PlayerTypeRegistration::RegisterPlayerCamera)                              \
    BUILT(PlayerProfile, 20808, 20888, EngineTypeRegistration::RegisterPlayerProfile)                            \
    BUILT(PointLight, 20888, 21132, RendererTypeRegistration::RegisterPointLight)                                \
    BUILT(PullNode, 21132, 21312, WorldTypeRegistration::RegisterPullNode)                                       \
    BUILT(ResetZone, 21312, 21312, PlayerTypeRegistration::RegisterResetZone)                                    \
    BUILT(Rigidbody2D, 21312, 21376, PhysicsTypeRegistration::RegisterRigidbody2D)                               \
    BUILT(Rigidbody3D, 21376, 21496, PhysicsTypeRegistration::RegisterRigidbody3D)                               \
    BUILT(RopeRenderer, 21496, 21536, RenderComponentTypeRegistration::RegisterRopeRenderer)                     \
    BUILT(Settings, 21536, 21936, MenuTypeRegistration::RegisterSettings)                                        \
    BUILT(Shader, 21936, 22032, RendererTypeRegistration::RegisterShader)                                        \
    BUILT(ShaderPair, 22032, 22040, SceneTypeRegistration::RegisterShaderPair)                                   \
    BUILT(SkyboxSetter, 22040, 22064, EnvironmentTypeRegistration::RegisterSkyboxSetter)                         \
    BUILT(Slider, 22064, 22624, CanvasTypeRegistration::RegisterSlider)                                          \
    BUILT(SoundsEvent, 22624, 22632, SceneTypeRegistration::RegisterSoundsEvent)                                 \
    BUILT(SphereCollider, 22632, 22652, PhysicsTypeRegistration::RegisterSphereCollider)                         \
    BUILT(SpotLight, 22656, 22940, RendererTypeRegistration::RegisterSpotLight)                                  \
    BUILT(SpriteCollider, 22944, 22964, PhysicsTypeRegistration::RegisterSpriteCollider)                         \
    BUILT(SpriteRenderer2D, 22964, 23112, CanvasTypeRegistration::RegisterSpriteRenderer2D)                      \
    BUILT(SubUndoEvent, 23112, 23116, SceneTypeRegistration::RegisterSubUndoEvent)                               \
    BUILT(SwingNode, 23116, 23288, WorldTypeRegistration::RegisterSwingNode)                                     \
    BUILT(TestBehaviour, 23288, 23592, LevelTypeRegistration::RegisterTestBehaviour)                             \
    BUILT(TestEvent, 23592, 23596, SceneTypeRegistration::RegisterTestEvent)                                     \
    BUILT(TexShader, 23596, 23608, ModelTypeRegistration::RegisterTexShader)                                     \
    BUILT(Text3DRenderer, 23608, 23708, RenderComponentTypeRegistration::RegisterText3DRenderer)                 \
    BUILT(TextRenderer, 23708, 24048, CanvasTypeRegistration::RegisterTextRenderer)                              \
    BUILT(Texture, 24048, 24112, RendererTypeRegistration::RegisterTexture)                                      \
    BUILT(ThirdPersonController, 24112, 25280, PlayerTypeRegistration::RegisterThirdPersonController)            \
    BUILT(Time, 25280, 25360, EngineTypeRegistration::RegisterTime)                                              \
    BUILT(TrailBuffer, 25360, 25376, RenderComponentTypeRegistration::RegisterTrailBuffer)                       \
    BUILT(TrailParticle, 25376, 25376, RenderComponentTypeRegistration::RegisterTrailParticle)                   \
    BUILT(TrailRenderer, 25376, 25576, RenderComponentTypeRegistration::RegisterTrailRenderer)                   \
    BUILT(Trails, 25576, 25612, RenderComponentTypeRegistration::RegisterTrails)                                 \
    BUILT(Transform, 25612, 25944, SceneTypeRegistration::RegisterTransform)                                     \
    BUILT(TransitionTree, 25944, 25960, SceneTypeRegistration::RegisterTransitionTree)                           \
    BUILT(UISliderEvent, 25960, 25968, SceneTypeRegistration::RegisterUISliderEvent)                             \
    BUILT(UISliderOnReleaseEvent, 25968, 25980, SceneTypeRegistration::RegisterUISliderOnReleaseEvent)           \
    BUILT(UndoEvent, 25980, 25984, SceneTypeRegistration::RegisterUndoEvent)                                     \
    BUILT(UpdateEvent, 25984, 25992, SceneTypeRegistration::RegisterUpdateEvent)                                 \
    BUILT(Vertex, 25992, 26024, ModelTypeRegistration::RegisterVertex)                                           \
    BUILT(WallRunnable, 26024, 26024, PlayerTypeRegistration::RegisterWallRunnable)                              \
    BUILT(Windzone, 26024, 26352, WorldTypeRegistration::RegisterWindzone)                                       \
    BUILT(Windzone::TrailMovement, 26352, 26396, WorldTypeRegistration::RegisterWindzoneTrailMovement)           \
    BUILT(_LineSegment, 26396, 26404, RendererTypeRegistration::Register_LineSegment)                            \
    BUILT(_NodeMtxPair, 26404, 26412, ModelTypeRegistration::Register_NodeMtxPair)                               \
    BUILT(_Point, 26412, 26420, RendererTypeRegistration::Register_Point)                                        \
    BUILT(_SphereSegment, 26420, 26440, RendererTypeRegistration::Register_SphereSegment)                        \
    BUILT(_tmpTextureData, 26440, 26492, SceneTypeRegistration::Register_tmpTextureData)                        
