/*
 * Gives the IDE's commands one set of compile-time numbers that tables and switches can use as
 * constants. Some names are aliases of the platform's standard ids and follow whatever numbers the
 * platform gives them; the others are fixed here. The groups go by subject, not by number, so
 * neighbours may lie far apart and a range comparison over a group would catch commands of other
 * groups. A new command needs a number that no other entry has, the aliases included.
 */
#pragma once
// Every command id of the IDE, once: the menus, toolbars, context menus, keyboard table and command targets all
// name their commands from here. The numbers are those stored in the user's toolbar and keyboard settings.
// The commands every program shares are the platform's standard ids.

#include "platform/ui/StandardCommandIds.h"

#include <cstdint>

namespace studio {

namespace CommandId {

// File
inline constexpr std::uint32_t FileNew = ui::StandardCommandId::FileNew;
inline constexpr std::uint32_t FileOpen = ui::StandardCommandId::FileOpen;
inline constexpr std::uint32_t FileClose = ui::StandardCommandId::FileClose;
inline constexpr std::uint32_t FileSave = ui::StandardCommandId::FileSave;
inline constexpr std::uint32_t FileSaveAs = ui::StandardCommandId::FileSaveAs;
inline constexpr std::uint32_t SaveAll = ui::StandardCommandId::FileSaveAll;
// Numbers from 32768 up do not fit a signed 16-bit integer: 33034 would turn into -32502 there.
// Keep ids in unsigned or wider types wherever they are stored or compared.
inline constexpr std::uint32_t NewProject = 33034;
inline constexpr std::uint32_t OpenProject = 33035;
inline constexpr std::uint32_t SaveProject = 33036;
inline constexpr std::uint32_t CloseProject = 33037;
inline constexpr std::uint32_t ProjectProperties = 35016;
// Also the application's print setup.
inline constexpr std::uint32_t PageSetup = ui::StandardCommandId::FilePageSetup;
inline constexpr std::uint32_t FilePrint = ui::StandardCommandId::FilePrint;
inline constexpr std::uint32_t FilePrintDirect = ui::StandardCommandId::FilePrintDirect;
inline constexpr std::uint32_t FilePrintPreview = ui::StandardCommandId::FilePrintPreview;

// Edit
inline constexpr std::uint32_t EditClear = ui::StandardCommandId::EditClear;
inline constexpr std::uint32_t EditCopy = ui::StandardCommandId::EditCopy;
inline constexpr std::uint32_t EditCut = ui::StandardCommandId::EditCut;
inline constexpr std::uint32_t EditFind = ui::StandardCommandId::EditFind;
inline constexpr std::uint32_t EditPaste = ui::StandardCommandId::EditPaste;
inline constexpr std::uint32_t EditReplace = ui::StandardCommandId::EditReplace;
inline constexpr std::uint32_t EditSelectAll = ui::StandardCommandId::EditSelectAll;
inline constexpr std::uint32_t EditUndo = ui::StandardCommandId::EditUndo;
inline constexpr std::uint32_t EditRedo = ui::StandardCommandId::EditRedo;
// This is a different id from EditDeleteBack and is set apart by name from EditClear. Of the
// three, only this one has a row in the table of command looks, and so a prompt.
inline constexpr std::uint32_t EditDelete = ui::StandardCommandId::EditDeleteSelection;
// This has a number of its own beside the platform's EditSelectAll. The table of command looks
// describes this one only, so a menu item that should show a prompt needs this id.
inline constexpr std::uint32_t SelectAllText = 32772;
inline constexpr std::uint32_t EditFindNext = 35018;
inline constexpr std::uint32_t EditFindPrevious = 37126;
inline constexpr std::uint32_t EditDeleteBack = 37001;
inline constexpr std::uint32_t ToggleOvertypeMode = 37005;
// The four bookmark commands run from 35031 to 35034 with no room on either side: 35030 is Break
// and 35035 is HelpIde.
inline constexpr std::uint32_t ClearAllBookmarks = 35031;
inline constexpr std::uint32_t ToggleBookmark = 35032;
inline constexpr std::uint32_t NextBookmark = 35033;
inline constexpr std::uint32_t PreviousBookmark = 35034;
// The text editor's brace match shares its number with the project tree's "debug" item command.
inline constexpr std::uint32_t MatchBrace = 35037;

// View
inline constexpr std::uint32_t OutputWindow = 32955;
inline constexpr std::uint32_t ProjectWindow = 33038;
inline constexpr std::uint32_t VariablesWindow = 35036;
inline constexpr std::uint32_t AutoVariablesWindow = 35069;
inline constexpr std::uint32_t CrossReferences = 35059;
inline constexpr std::uint32_t ShowGrid = 35071;
inline constexpr std::uint32_t AttachToGrid = 35087;
inline constexpr std::uint32_t PageMarking = 35081;
inline constexpr std::uint32_t GridSettings = 35073;
// The number belongs to the run 31436 to 31439, which the debugging boxes for the cycle counter,
// cycle time and step time share with it.
inline constexpr std::uint32_t ZoomBox = 31439;
inline constexpr std::uint32_t Zoom100 = 35019;
inline constexpr std::uint32_t ZoomIn = 35020;
inline constexpr std::uint32_t ZoomOut = 35021;

// Translation
inline constexpr std::uint32_t TranslateFile = 33044;
inline constexpr std::uint32_t TranslateProject = 33045;
inline constexpr std::uint32_t CheckDictionaries = 35042;
inline constexpr std::uint32_t PlatformBox = 32814;

// Debugging
inline constexpr std::uint32_t RunProject = 35023;
// This differs from RunProject: by their prompts, that one starts debugging the project's
// programs, while this one continues a program's execution.
inline constexpr std::uint32_t Run = 34000;
inline constexpr std::uint32_t Pause = 34008;
inline constexpr std::uint32_t StopDebugging = 34002;
// The mode numbers do not follow the order of the list: 34104, 34103, 35053, 34102, 34101. A mode
// therefore cannot be worked out from its place or by adding to the first id.
inline constexpr std::uint32_t ManualMode = 34104;
inline constexpr std::uint32_t AutomaticMode = 34103;
inline constexpr std::uint32_t RealTimeMode = 35053;
inline constexpr std::uint32_t StepMode = 34102;
inline constexpr std::uint32_t CyclicMode = 34101;
inline constexpr std::uint32_t StopAtCursor = 35055;
inline constexpr std::uint32_t RollingOutputMode = 35083;
// The steps take 34003, 34005 and 34007; 34004 between them is NextCycle, so counting up from here
// does not give StepInto.
inline constexpr std::uint32_t StepOver = 34003;
inline constexpr std::uint32_t StepInto = 34005;
inline constexpr std::uint32_t StepOut = 34007;
inline constexpr std::uint32_t NextCycle = 34004;
inline constexpr std::uint32_t ToggleBreakpoint = 35025;
inline constexpr std::uint32_t RemoveAllBreakpoints = 35026;
inline constexpr std::uint32_t DisableBreakpoint = 34203;
inline constexpr std::uint32_t DisableAllBreakpoints = 34204;
inline constexpr std::uint32_t WriteToDb = 34107;
inline constexpr std::uint32_t WriteAfterEachStep = 34105;
inline constexpr std::uint32_t WriteAfterEachCycle = 34106;
inline constexpr std::uint32_t CycleCounterBox = 31436;
inline constexpr std::uint32_t CycleTimeBox = 31437;
inline constexpr std::uint32_t StepTimeBox = 31438;

// Tools and help
inline constexpr std::uint32_t Programming = 35054;
inline constexpr std::uint32_t EditControllerDb = 35092;
inline constexpr std::uint32_t ConfigureTrends = 35094;
inline constexpr std::uint32_t EditLibraries = 35096;
inline constexpr std::uint32_t Customize = 32954;
inline constexpr std::uint32_t Keyboard = 33020;
inline constexpr std::uint32_t HelpIde = 35035;
inline constexpr std::uint32_t HelpFunctions = 35086;
inline constexpr std::uint32_t About = ui::StandardCommandId::AppAbout;
// The framework's own help command, which the IDE leaves to the frame's help commands.
inline constexpr std::uint32_t Help = ui::StandardCommandId::Help;

// The output window's lines
inline constexpr std::uint32_t GoToError = 35044;
inline constexpr std::uint32_t GoTo = 35045;

// The project window's items
inline constexpr std::uint32_t ItemProperties = 35010;
inline constexpr std::uint32_t ItemOpen = 35011;
inline constexpr std::uint32_t ItemRemove = 35012;
// Since MatchBrace has the same value, one switch cannot have both names as case labels, and a
// lookup by number cannot tell them apart. Which command is meant depends on who receives it.
inline constexpr std::uint32_t ItemDebug = 35037;

// The diagram's elements
inline constexpr std::uint32_t EditMode = 32704;
inline constexpr std::uint32_t FunctionList = 32705;
inline constexpr std::uint32_t VariableList = 32710;
inline constexpr std::uint32_t Constant = 32711;
inline constexpr std::uint32_t Comment = 32712;
inline constexpr std::uint32_t ProcedureList = 32713;
inline constexpr std::uint32_t Link = 32714;
inline constexpr std::uint32_t StExpression = 32715;
inline constexpr std::uint32_t ExecutionOrder = 32730;
inline constexpr std::uint32_t PinTypes = 32731;
inline constexpr std::uint32_t Position = 32833;
inline constexpr std::uint32_t ForBlock = 32956;
inline constexpr std::uint32_t IfBlock = 32957;
inline constexpr std::uint32_t DataArray = 32958;
inline constexpr std::uint32_t DataArrayVariables = 32959;
// By its prompt this inserts the diagram element for leaving the program; the output window is
// OutputWindow, 32955.
inline constexpr std::uint32_t Output = 32960;
inline constexpr std::uint32_t FunctionPinNames = 33021;
inline constexpr std::uint32_t OrderBlock = 35002;
inline constexpr std::uint32_t CommentOut = 35006;
inline constexpr std::uint32_t Uncomment = 35007;
inline constexpr std::uint32_t InvertedLink = 35013;
inline constexpr std::uint32_t MessageElement = 35015;
inline constexpr std::uint32_t AddLine = 35028;
inline constexpr std::uint32_t DeleteLine = 35029;
// This too inserts a diagram element; it neither pauses the debugger nor touches breakpoints,
// which have ids of their own.
inline constexpr std::uint32_t Break = 35030;
// By the prompts, this one sets the automatic order, while ExecutionOrder only shows or hides it.
inline constexpr std::uint32_t AutoExecutionOrder = 35008;
inline constexpr std::uint32_t InvertLine = 35014;
// There is no row for this id among the command looks, so its prompt is empty and its tip can come
// only from the frame's command table.
inline constexpr std::uint32_t ChangeElement = 32825;
inline constexpr std::uint32_t SchemeStyle = 32830;
inline constexpr std::uint32_t CopyAsPicture = 32946;

} // namespace CommandId

} // namespace studio
