#pragma once
// The texts of the project's translate, find and properties commands.

namespace project_texts {

inline constexpr const char* NoProgramName = "Не задано имя файла для трансляции.";
inline constexpr const char* NoTranslator = "Не установлен транслятор VELMORа.";
inline constexpr const char* CheckingDictionaries = "Проверка словарей...";
inline constexpr const char* NoOpenDictionaries = "Нет открытых словарей для проверки.";
inline constexpr const char* ErrorWord = ") : Ошибка ";
inline constexpr const char* WarningWord = ") : Предупреждение ";

} // namespace project_texts
