object DemoForm: TForm
  Width = 320
  Height = 200
  Color = clWindow
  object Panel1: TPanel
    Left = 10
    Top = 10
    Width = 300
    Height = 60
    Caption = 'Chart panel area'
    Color = clSkyBlue
  end
  object CheckListBox1: TCheckListBox
    Left = 10
    Top = 80
    Width = 150
    Height = 100
    Items.Strings = (
      'Line chart'
      'Bar chart'
      'Pie chart')
  end
end
